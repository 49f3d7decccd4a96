#pragma once

#include <QFont>
#include <QFontMetrics>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvasState.h"

// Canvas texts are UTF-8.
QString canvasText(std::string_view text);

// Pixel size of a font of `points` points at 96 dpi, whatever the screen's; at least 1.
int fontPixelSize(int points);

// The Qt font for canvas font settings: the old face names "Arial" and "MS Sans Serif" (any case)
// become Liberation Sans, which has Arial's metrics; two-colour glyphs.
QFont qtFont(const FontSettings& settings);

// The Qt font and its metrics for the latest settings asked for, rebuilt only when the face, size
// or weight changes, so measuring text stays cheap. Needs a running QGuiApplication.
class CanvasFont {
public:
    const QFont& font(const FontSettings& settings);
    const QFontMetrics& metrics(const FontSettings& settings);
    int textWidth(const FontSettings& settings, std::string_view text);
    int textHeight(const FontSettings& settings);

private:
    void update(const FontSettings& settings);

    std::string name_;
    int points_ = 0;
    bool bold_ = false;
    std::optional<QFont> font_;
    std::optional<QFontMetrics> metrics_;
};
