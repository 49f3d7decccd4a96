/*
 * Builds the icon from one array holding the sizes back to back: after 16 × 16 pixels, the next
 * picture starts at word 256.
 */
#include "trainerIcon.h"

#include <QImage>
#include <QPixmap>

QIcon trainerIcon()
{
    QIcon icon;
    const uint32_t* pixels = trainerIconPixels.data();
    for (const int size : trainerIconSizes) {
        const QImage picture(reinterpret_cast<const uchar*>(pixels), size, size,
                             size * static_cast<int>(sizeof(uint32_t)), QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(picture));
        pixels += size * size;
    }
    return icon;
}
