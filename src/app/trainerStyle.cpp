/*
 * Supplies a drawn icon for the toolbar's overflow button and a palette read from a fixed table.
 * standardIcon answers for that one icon and passes other requests to QProxyStyle. trainerPalette
 * writes each table row into the three colour groups, and useTrainerPalette sets the result for
 * the whole application.
 */
#include "trainerStyle.h"

#include <QApplication>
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
    // The first stroke runs from (4, 4) to (7, 7) to (4, 10), the second the same four pixels
    // further right.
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

QPalette trainerPalette()
{
    struct RoleColours {
        QPalette::ColorRole role;
        QRgb enabled; // active and inactive alike
        QRgb disabled;
    };
    // Values are 0xAARRGGBB. Placeholder text has alpha 0x80, so about half of the ground shows
    // through it.
    constexpr RoleColours colours[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},    {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},         {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},          {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},          {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},    {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},     {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},          {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7}, {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},   {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    // A role without a row in the table keeps the colour this constructor gives it.
    QPalette palette(Qt::white);
    for (const RoleColours& c : colours) {
        // fromRgba keeps the alpha byte; a QColor made straight from the QRgb would ignore it and
        // turn the placeholder text solid black.
        palette.setColor(QPalette::Active, c.role, QColor::fromRgba(c.enabled));
        palette.setColor(QPalette::Inactive, c.role, QColor::fromRgba(c.enabled));
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return palette;
}

void useTrainerPalette() { QApplication::setPalette(trainerPalette()); }
