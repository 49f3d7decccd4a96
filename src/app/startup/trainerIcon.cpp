#include "trainerIcon.h"

#include <QImageReader>
#include <QPixmap>

#include "trainerVersion.h"

QIcon trainerIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        // Read as the PNGs they are: left to recognise them, the reader would load every image
        // plug-in to ask it first, before the first window shows.
        QImageReader reader(QString(":/icons/%1/%2.png").arg(size).arg(applicationId), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
