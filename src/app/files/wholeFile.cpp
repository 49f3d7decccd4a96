#include "wholeFile.h"

#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto abandon = [&file](const QString& reason) {
        file.cancelWriting();
        return reason;
    };
    // The bytes may wait in Qt's buffer, and the disk refuse them only at the flush or the sync;
    // commit() would put the short file in the path's place all the same.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        return abandon(file.errorString());
    if (::fsync(file.handle()) != 0)
        return abandon(qt_error_string(errno));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
