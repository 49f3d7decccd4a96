#pragma once

#include <QProxyStyle>

// The platform's style, but for the icon of the menu bar's overflow button: the style reads that
// icon from an image file, which loads every image format plugin while the main window is built;
// and for the focus frame, a dotted line in the text's colour once the keyboard has moved the
// focus (never before, so a window worked by the mouse looks as it always has).
class TrainerStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // Buttons too, which the platform's style marks by a faint tint alone.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// The trainer's one palette, light grey with dark text, whatever the desktop's theme: the faces,
// bevels and colours are drawn for a light ground, and a dark theme's light text would stand on
// them unread. It is the palette Qt gives where no theme speaks.
QPalette trainerPalette();
// Every window, menu and control on the trainer's palette: setting the application's palette
// also drops the palettes a theme gives menus, menu bars and tab bars.
void useTrainerPalette();
