/*
 * Wraps the constant pixel array in a QImage without copying it.
 */
#include "logoPicture.h"

QImage logoPicture()
{
    return QImage(reinterpret_cast<const uchar*>(logoPixels.data()), logoWidth, logoHeight,
                  logoWidth * static_cast<int>(sizeof(uint32_t)), QImage::Format_ARGB32_Premultiplied);
}
