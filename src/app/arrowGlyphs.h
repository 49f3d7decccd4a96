#pragma once

#include <QIcon>

enum class ArrowDirection { Up, Left, Right };

// The turn buttons' 16 × 16 glyphs: a red arrow with a black outline on a transparent ground; the
// icon's disabled mode greys it.
QIcon arrowGlyph(ArrowDirection direction);
