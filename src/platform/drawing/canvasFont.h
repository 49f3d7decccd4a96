#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "canvasState.h"

// The family every text of the trainer is drawn in.
inline constexpr const char* trainerFontFamily = "Liberation Sans";

// Canvas texts are UTF-8.
QString canvasText(std::string_view text);

// Pixel size of a font of `points` points at 96 dpi, whatever the screen's; at least 1.
int fontPixelSize(int points);

// The Qt font for canvas font settings: the face names "Arial" and "MS Sans Serif" (any case)
// become Liberation Sans, which has Arial's metrics; two-colour glyphs.
QFont qtFont(const FontSettings& settings);

// Pixels a drawn text sets in row y, columns left to right - 1, relative to the top-left of its
// cell.
struct InkRun {
    int y = 0;
    int left = 0;
    int right = 0;
};

// Ready: draw the ink. Otherwise draw the text through Qt: it has not been drawn twice yet, or it
// is too large to keep or reached past where its ink was looked for (PainterOnly).
enum class InkState : uint8_t { NotDrawn, DrawnOnce, Ready, PainterOnly };

// One text in one font as Qt shapes and draws it.
struct PreparedText {
    int width = 0; // advance in pixels
    InkState inkState = InkState::NotDrawn;
    std::vector<InkRun> ink;
    // What the ink covers, columns inkLeft..inkRight - 1 of rows inkTop..inkBottom - 1.
    int inkLeft = 0;
    int inkTop = 0;
    int inkRight = 0;
    int inkBottom = 0;
};

// The Qt font and its metrics for the latest settings asked for, rebuilt only when the face, size
// or weight changes, and the widths and drawn pixels of the texts used last in any font, so that
// redrawing the same texts shapes nothing. Needs a running QGuiApplication.
class CanvasFont {
public:
    const QFont& font(const FontSettings& settings);
    const QFontMetrics& metrics(const FontSettings& settings);
    int textWidth(const FontSettings& settings, std::string_view text);
    int textHeight(const FontSettings& settings);
    // For drawing the text: its width, and its ink from the second time on, as a changing readout
    // is not worth keeping. Valid until the next call.
    const PreparedText& preparedText(const FontSettings& settings, std::string_view text);

    // Enough for every heading a turn or a hold shows, besides the faces' fixed texts.
    static constexpr size_t keptTexts = 1024;

private:
    // Looks into a kept text's own strings, or into the caller's while looking up.
    struct KeyView {
        std::string_view name;
        int points = 0;
        bool bold = false;
        std::string_view text;
        friend bool operator==(const KeyView&, const KeyView&) = default;
    };
    struct KeyHash {
        size_t operator()(const KeyView& key) const;
    };
    struct Kept {
        std::string name;
        int points = 0;
        bool bold = false;
        std::string text;
        PreparedText prepared;
        KeyView key() const { return {name, points, bold, text}; }
    };

    void update(const FontSettings& settings);
    PreparedText& kept(const FontSettings& settings, std::string_view text);
    void makeInk(PreparedText& prepared, const QString& text);

    std::string name_;
    int points_ = 0;
    bool bold_ = false;
    std::optional<QFont> font_;
    std::optional<QFontMetrics> metrics_;
    int height_ = 0;

    std::list<Kept> recent_; // most recently used first
    std::unordered_map<KeyView, std::list<Kept>::iterator, KeyHash> index_;
    QImage scratch_; // where new ink is drawn to be read back
};
