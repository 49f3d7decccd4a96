#include "trainerIcon.h"

#include "trainerVersion.h"

QIcon trainerIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QString(":/icons/%1/%2.png").arg(size).arg(applicationId), QSize(size, size));
    return icon;
}
