/*
 * Draws the turn buttons' arrows in code and makes the buttons that carry them.
 */
#include "arrowGlyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QToolButton>
#include <QTransform>

QIcon arrowGlyph(ArrowDirection direction)
{
    // An up arrow on the 16 × 16 grid; the others are it turned about the centre.
    const QPolygon upArrow({{7, 1}, {14, 8}, {10, 8}, {10, 14}, {5, 14}, {5, 8}, {1, 8}});
    // Qt turns clockwise for positive degrees, as y runs downwards: at 90 the tip (7, 1) lands on
    // (14, 7), pointing right.
    const int degrees = direction == ArrowDirection::Up ? 0 : direction == ArrowDirection::Left ? -90 : 90;
    const QTransform turn = QTransform().translate(7.5, 7.5).rotate(degrees).translate(-7.5, -7.5);

    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::red);
    painter.drawPolygon(turn.map(upArrow));
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(glyph);
}

QToolButton* makeArrowButton(QWidget* parent, QRect place, ArrowDirection direction)
{
    auto* button = new QToolButton(parent);
    button->setIcon(arrowGlyph(direction));
    button->setIconSize({16, 16});
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place);
    return button;
}
