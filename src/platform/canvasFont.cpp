/*
 * Turns canvas font settings into a Qt font and measures UTF-8 text with it. Each CanvasFont query
 * first passes its settings to update, which rebuilds the cached font and metrics if they differ
 * from the last ones. The queries therefore need no set-up call, but a returned reference follows
 * the latest settings asked for.
 */
#include "platform/canvasFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of
    // UTF-8 names can be.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

QString familyFor(std::string_view name)
{
    if (sameIgnoringCase(name, "arial") || sameIgnoringCase(name, "ms sans serif"))
        return QStringLiteral("Liberation Sans");
    return canvasText(name);
}

}  // namespace

QString canvasText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int fontPixelSize(int points)
{
    // Qt refuses pixel sizes below 1; the old canvas fell back to a default font there.
    const double pixels = std::nearbyint(static_cast<double>(points) * 96.0 / 72.0);
    // 10 points give 13.33, so 13 pixels; 0 or negative points give 1.
    return static_cast<int>(std::clamp(pixels, 1.0, 32767.0));
}

QFont qtFont(const FontSettings& settings)
{
    QFont font(familyFor(settings.name));
    font.setPixelSize(fontPixelSize(settings.points));
    font.setBold(settings.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void CanvasFont::update(const FontSettings& settings)
{
    // font_ is tested first: before the first build the stored fields could match the settings
    // with no font to return.
    if (font_ && settings.name == name_ && settings.points == points_ && settings.bold == bold_)
        return;
    name_ = settings.name;
    points_ = settings.points;
    bold_ = settings.bold;
    font_ = qtFont(settings);
    metrics_.emplace(*font_);
}

const QFont& CanvasFont::font(const FontSettings& settings)
{
    update(settings);
    return *font_;
}

const QFontMetrics& CanvasFont::metrics(const FontSettings& settings)
{
    update(settings);
    return *metrics_;
}

int CanvasFont::textWidth(const FontSettings& settings, std::string_view text)
{
    return metrics(settings).horizontalAdvance(canvasText(text));
}

int CanvasFont::textHeight(const FontSettings& settings)
{
    return metrics(settings).height();
}
