#include "uiFonts.h"

#include <QFontDatabase>
#include <cstdio>

#include "canvasFont.h"

QFont uiFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(trainerFontFamily));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void reportMissingFont()
{
    if (QFontDatabase::hasFamily(QString::fromLatin1(trainerFontFamily)))
        return;
    std::fprintf(stderr,
                 "quorvane: the font \"%s\" is not installed, so texts are drawn in another and may be cut; "
                 "it comes with the package fonts-liberation2\n",
                 trainerFontFamily);
}
