#pragma once

#include <QIcon>
#include <QRect>

class QToolButton;
class QWidget;

enum class ArrowDirection { Up, Left, Right };

// The turn buttons' 16 × 16 glyphs: a red arrow with a black outline on a transparent ground; the
// icon's disabled mode greys it.
QIcon arrowGlyph(ArrowDirection direction);

// A speed button carrying the glyph, placed; it never takes the keyboard focus.
QToolButton* makeArrowButton(QWidget* parent, QRect place, ArrowDirection direction);
