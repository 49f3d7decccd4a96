/*
 * Builds the interface font, sized in pixels rather than in points.
 */
#include "uiFonts.h"

QFont uiFont(int pixelSize, QFont::Weight weight)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
