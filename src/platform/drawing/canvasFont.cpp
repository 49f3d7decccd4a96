/*
 * Measures canvas texts and turns repeated ones into runs of pixels that can be drawn without Qt.
 * Every query goes through update, so font_, metrics_ and height_ match the settings before they
 * are used. Texts are looked up in kept, where a list holds them in order of use and a hash index
 * finds them; a new text is measured at once. preparedText counts the drawings and has makeInk
 * render a text on its second one, reading the pixels back from a scratch image.
 */
#include "canvasFont.h"

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace {

// Larger texts are drawn through Qt every time rather than kept.
constexpr int largestInkArea = 1024;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Taken as unsigned char because tolower is undefined for negative values.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

QString familyFor(std::string_view name)
{
    if (sameIgnoringCase(name, "arial") || sameIgnoringCase(name, "ms sans serif"))
        return QString::fromLatin1(trainerFontFamily);
    return canvasText(name);
}

} // namespace

QString canvasText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int fontPixelSize(int points)
{
    // Qt refuses pixel sizes below 1: such a size draws at the smallest one.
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

size_t CanvasFont::KeyHash::operator()(const KeyView& key) const
{
    const size_t h = std::hash<std::string_view>{}(key.text);
    // Size and weight share one number: 10 points bold is 10 << 1 | 1 = 21, and 20 when not bold.
    const size_t f = std::hash<std::string_view>{}(key.name)
        ^ (static_cast<size_t>(key.points) << 1 | static_cast<size_t>(key.bold));
    return h ^ (f + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

void CanvasFont::update(const FontSettings& settings)
{
    if (font_ && settings.name == name_ && settings.points == points_ && settings.bold == bold_)
        return;
    name_ = settings.name;
    points_ = settings.points;
    bold_ = settings.bold;
    font_ = qtFont(settings);
    metrics_.emplace(*font_);
    // Stored so that textHeight and makeInk need not ask the metrics again.
    height_ = metrics_->height();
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

int CanvasFont::textWidth(const FontSettings& settings, std::string_view text) { return kept(settings, text).width; }

int CanvasFont::textHeight(const FontSettings& settings)
{
    update(settings);
    return height_;
}

const PreparedText& CanvasFont::preparedText(const FontSettings& settings, std::string_view text)
{
    // The first call moves the text to DrawnOnce, the second makes its ink, and later ones return
    // what that left, Ready or PainterOnly. kept has already set the font and metrics makeInk
    // draws with.
    PreparedText& prepared = kept(settings, text);
    if (prepared.inkState == InkState::NotDrawn)
        prepared.inkState = InkState::DrawnOnce;
    else if (prepared.inkState == InkState::DrawnOnce)
        makeInk(prepared, canvasText(text));
    return prepared;
}

PreparedText& CanvasFont::kept(const FontSettings& settings, std::string_view text)
{
    update(settings);
    const KeyView key{settings.name, settings.points, settings.bold, text};
    if (const auto found = index_.find(key); found != index_.end()) {
        // splice moves the node without invalidating iterators, so the index entry still holds.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->prepared;
    }
    if (recent_.size() >= keptTexts) {
        // The index goes first: its key views the strings of the node that pop_back destroys.
        index_.erase(recent_.back().key());
        recent_.pop_back();
    }
    recent_.push_front({settings.name, settings.points, settings.bold, std::string(text), {}});
    Kept& added = recent_.front();
    added.prepared.width = metrics_->horizontalAdvance(canvasText(text));
    // Keyed by the node's own strings, not by `key`, whose views last no longer than the caller's
    // text. List nodes stay put, so these views remain valid until eviction.
    index_.emplace(added.key(), recent_.begin());
    return added.prepared;
}

void CanvasFont::makeInk(PreparedText& prepared, const QString& text)
{
    // Set before the work so that each early return below leaves the text to Qt.
    prepared.inkState = InkState::PainterOnly;
    // Glyphs may reach past their cell; a cell height around it catches them, and a text whose ink
    // still reaches that edge is left to Qt.
    const QRect area = QRect(0, 0, prepared.width, height_).adjusted(-height_, -height_, height_, height_);
    // The limit is per side, in pixels, with the added border counted.
    if (area.width() > largestInkArea || area.height() > largestInkArea)
        return;
    // The scratch image only grows, so it can be larger than the area; the loops below keep to the
    // area.
    if (scratch_.width() < area.width() || scratch_.height() < area.height())
        scratch_ = QImage(std::max(scratch_.width(), area.width()), std::max(scratch_.height(), area.height()),
                          QImage::Format_RGB32);
    {
        // The block ends the painter before the pixels are read. The fill clears what an earlier
        // text left.
        QPainter painter(&scratch_);
        painter.fillRect(QRect(QPoint(0, 0), area.size()), Qt::black);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(*font_);
        painter.setPen(Qt::white);
        // drawText takes the baseline: with a height of 15 and an ascent of 12, area.top() is -15
        // and the baseline falls on scratch row 27.
        painter.drawText(QPoint(-area.left(), metrics_->ascent() - area.top()), text);
    }
    std::vector<InkRun> ink;
    const uint32_t background = QColor(Qt::black).rgb();
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scratch_.constScanLine(y));
        for (int x = 0; x < area.width();) {
            if (row[x] == background) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < area.width() && row[x] != background)
                ++x;
            // Ink on the border may have been cut off, so the runs found so far are dropped.
            if (y == 0 || y == area.height() - 1 || left == 0 || x == area.width())
                return;
            // Back to cell coordinates: with area.left() at -15, scratch columns 20 to 23 become
            // left 5, right 9.
            ink.push_back({y + area.top(), left + area.left(), x + area.left()});
        }
    }
    // Rows were scanned downwards, so the first and last runs give top and bottom, while left and
    // right need a search. A blank text keeps its zero box and still becomes Ready, with nothing
    // to draw.
    if (!ink.empty()) {
        prepared.inkTop = ink.front().y;
        prepared.inkBottom = ink.back().y + 1;
        prepared.inkLeft = std::ranges::min(ink, {}, &InkRun::left).left;
        prepared.inkRight = std::ranges::max(ink, {}, &InkRun::right).right;
    }
    prepared.ink = std::move(ink);
    prepared.inkState = InkState::Ready;
}
