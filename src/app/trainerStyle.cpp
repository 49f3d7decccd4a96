#include "trainerStyle.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Two chevrons pointing on, 16 × 16.
QIcon overflowGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(QPen(Qt::black, 1));
    for (const int left : {4, 8})
        painter.drawPolyline(QPolygon{{left, 4}, {left + 3, 7}, {left, 10}});
    painter.end();
    return QIcon(glyph);
}

} // namespace

QIcon TrainerStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    if (pixmap == SP_ToolBarHorizontalExtensionButton)
        return overflowGlyph();
    return QProxyStyle::standardIcon(pixmap, option, widget);
}
