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
    const QString family = QString::fromLatin1(trainerFontFamily);
    // The list of installed families first: asking for the family alone would have the font
    // configuration resolve its aliases, which costs more than the rest of the start before the
    // first frame, and it only matters when the font itself is missing.
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family))
        return;
    std::fprintf(stderr,
                 "quorvane: the font \"%s\" is not installed, so texts are drawn in another and may be cut; "
                 "it comes with the package fonts-liberation2\n",
                 trainerFontFamily);
}
