/*
 * Changes the platform's style in a few places and builds the application's palette. TrainerStyle
 * draws the overflow icon and the focus frame itself and leaves the rest to QProxyStyle.
 * drawControl adds the frame to push buttons by calling drawPrimitive, so one rule decides when it
 * shows. trainerPalette derives most greys from a single ground colour, and useTrainerPalette
 * applies the result to the whole application.
 */
#include "trainerStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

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
    // Painting ends before the pixmap is copied into the icon, as it should not be copied under an
    // active painter.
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

void TrainerStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Returns without calling the platform's style, so no frame of either kind is drawn.
    if (!option->state.testFlag(State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given, so a 20 × 10 rect is drawn as
    // 19 × 9 to stay inside.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void TrainerStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // The button comes first, so that the frame lies on top of it.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !option->state.testFlag(State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    // Carries over the state and palette, which drawPrimitive reads to decide on the frame and its
    // colour; only the rect is replaced.
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

QPalette trainerPalette()
{
    // Each shade from the one grey, as Qt derives them, so that every pixel drawn from the palette
    // is the one drawn where no theme speaks.
    const QColor ground(239, 239, 239);
    // darker(150) divides the brightness by 1.5: 239 gives about 159 for dark. Mid is 239 / 1.3,
    // about 184, and shadow starts from dark: 159 / 1.35, about 118.
    const QColor dark = ground.darker(150);
    const QColor mid = ground.darker(130);
    const QColor shadow = dark.darker(135);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette palette(Qt::black, ground, ground.lighter(150), dark, mid, Qt::black, Qt::white);
    // A call without a group sets all three groups, so the Disabled entries must come after it:
    // Shadow is set for all, then lightened for Disabled.
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, ground);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, Qt::white);
    const QColor disabledText(190, 190, 190);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setBrush(QPalette::Disabled, role, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, ground);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    return palette;
}

void useTrainerPalette() { QApplication::setPalette(trainerPalette()); }
