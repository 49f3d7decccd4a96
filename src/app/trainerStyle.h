#pragma once

#include <QProxyStyle>

// The platform's style, but for the icon of the menu bar's overflow button: the style reads that
// icon from an image file, which loads every image format plugin while the main window is built.
class TrainerStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
