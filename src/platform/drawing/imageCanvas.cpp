/*
 * Draws into a 32-bit image by two routes, its scanlines and a QPainter, which are opened and
 * closed together. The drawing calls ask painting() first, which on first use starts the painter
 * and stores the pixel pointer, stride and size in surface_. Setters only store state and convert
 * colours to pixels, so they work without an image. Areas and copies are cut to the image in
 * 64-bit arithmetic before a pixel is touched, since the scanline writes have no bounds check of
 * their own. endPainting drops the painter and the pointer together, and the next drawing call
 * fetches both again.
 */
#include "imageCanvas.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cstring>

#include "bitmap.h"

namespace {

uint32_t pixelFor(Color color)
{
    // The setters keep the converted pixel, so a palette change shows only once the colour is set
    // again.
    if (color == panelColor)
        return QGuiApplication::palette().color(QPalette::Button).rgb();
    if (color < 0)
        return 0xFF000000; // no other system colour is used
    // Red is the lowest byte of a Color but the third byte of a pixel, so red and blue change
    // places: 0x336699 becomes 0xFF996633.
    const auto c = static_cast<uint32_t>(color);
    return 0xFF000000 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

QPointF pointAt(CanvasPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Liang-Barsky: cuts the segment a-b to the rectangle; false when nothing of it is inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& rect)
{
    // enter and leave are the fractions of the way from a to b where the segment comes in and goes
    // out. From (-10,5) to (30,5) with a rectangle from x = 0 to 20, the left edge gives 10/40 =
    // 0.25 and the right edge 30/40 = 0.75, so the ends become (0,5) and (20,5).
    const QPointF d = b - a;
    double enter = 0.0;
    double leave = 1.0;
    const auto edge = [&](double p, double q) {
        // Parallel to this edge: the segment is wholly on one side, and no division by zero takes
        // place.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!edge(-d.x(), a.x() - rect.left()) || !edge(d.x(), rect.right() - a.x()) || !edge(-d.y(), a.y() - rect.top())
        || !edge(d.y(), rect.bottom() - a.y()))
        return false;
    // b is worked out first because both ends are measured from the old a.
    b = a + leave * d;
    a = a + enter * d;
    return true;
}

// std::fill of 32-bit pixels compiles to one 4-byte store each; copying a block of eight gives
// 16-byte stores, aligned because those straddling cache lines take twice as long.
void fillRun(uint32_t* to, size_t count, uint32_t pixel)
{
    // A few pixels, as a kept shape's runs mostly are, cost less than making the block.
    if (count < 8) {
        for (size_t i = 0; i < count; ++i)
            to[i] = pixel;
        return;
    }
    std::array<uint32_t, 8> block{};
    block.fill(pixel);
    size_t i = 0;
    // Single pixels up to the next 32-byte boundary. Twenty pixels starting 8 bytes past one take
    // 6 single stores, one block of 8 and 6 single stores at the end.
    for (; i < count && reinterpret_cast<uintptr_t>(to + i) % sizeof block != 0; ++i)
        to[i] = pixel;
    for (; i + block.size() <= count; i += block.size())
        std::memcpy(to + i, block.data(), sizeof block);
    for (; i < count; ++i)
        to[i] = pixel;
}

} // namespace

ImageCanvas::ImageCanvas(QImage& image)
    : image_(&image)
{
}

void ImageCanvas::setPenColor(Color color)
{
    state_.pen.color = color;
    penPixel_ = pixelFor(color);
}

void ImageCanvas::setPenWidth(int width) { state_.pen.width = width; }
void ImageCanvas::setPenStyle(PenStyle style) { state_.pen.style = style; }

void ImageCanvas::setBrushColor(Color color)
{
    state_.setBrushColor(color);
    brushPixel_ = pixelFor(color);
}

void ImageCanvas::setBrushStyle(BrushStyle style) { state_.brush.style = style; }
void ImageCanvas::setFontName(std::string_view name) { state_.font.name = name; }
void ImageCanvas::setFontSize(int points) { state_.font.points = points; }
void ImageCanvas::setFontBold(bool bold) { state_.font.bold = bold; }

void ImageCanvas::setFontColor(Color color)
{
    state_.font.color = color;
    fontPixel_ = pixelFor(color);
}

bool ImageCanvas::beginPainting()
{
    if (image_->isNull())
        return false;
    // The scanline code takes each pixel as one uint32_t, so the format is settled before the
    // painter opens and the pointer is taken.
    if (image_->format() != QImage::Format_RGB32)
        image_->convertTo(QImage::Format_RGB32);
    if (!painter_.begin(image_))
        return false;
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    // Set last, so that after a failed begin the pointer is still null and the next drawing call
    // tries again. The stride is counted in pixels: 2560 bytes a line are 640.
    surface_
        = {reinterpret_cast<uint32_t*>(image_->bits()), image_->bytesPerLine() / 4, image_->width(), image_->height()};
    return true;
}

void ImageCanvas::endPainting()
{
    // Nothing may have been drawn since the last call, in which case there is no painter to end.
    if (painter_.isActive())
        painter_.end();
    surface_ = {};
}

QPen ImageCanvas::qtPen() const
{
    QPen pen(QColor::fromRgb(penPixel_));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (thinPen()) {
        pen.setWidth(1);
        // Indexed by the enum's value, so the order here must follow PenStyle's.
        const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine};
        pen.setStyle(styles[static_cast<int>(state_.pen.style)]);
    } else {
        // Wide pens draw solid whatever their style.
        pen.setWidth(state_.pen.width);
    }
    return pen;
}

bool ImageCanvas::offImage(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t margin) const
{
    // The margin is how far ink may reach beyond the edges. On an image 200 wide with a margin of
    // 3, a shape starting at 202 may still show and one starting at 203 cannot.
    return right + margin <= 0 || bottom + margin <= 0 || left - margin >= surface_.width
        || top - margin >= surface_.height;
}

void ImageCanvas::fillPixels(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t pixel)
{
    // The right and bottom edges are exclusive. Edges given the wrong way round, like an area
    // outside the image, leave nothing to fill.
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, surface_.width);
    bottom = std::min<int64_t>(bottom, surface_.height);
    if (left >= right || top >= bottom)
        return;
    for (int64_t y = top; y < bottom; ++y)
        fillRun(surface_.pixels + y * surface_.stride + left, static_cast<size_t>(right - left), pixel);
}

void ImageCanvas::drawInk(int64_t x, int64_t y, const PreparedText& text)
{
    const std::span<const InkRun> ink = text.ink;
    // The ink's own bounds decide, not the cell's: at x = -2, ink that starts 3 pixels into the
    // cell is still inside.
    if (x + text.inkLeft >= 0 && y + text.inkTop >= 0 && x + text.inkRight <= surface_.width
        && y + text.inkBottom <= surface_.height) {
        // Wholly inside, as a gauge's texts are: no run needs cutting.
        const uint32_t pixel = fontPixel_;
        for (const InkRun& run : ink) {
            uint32_t* const start = surface_.pixels + (y + run.y) * surface_.stride + x + run.left;
            for (int i = 0; i < run.right - run.left; ++i)
                start[i] = pixel;
        }
        return;
    }
    // Each run is cut by itself: columns 5 to 9 of a text at x = -7 land on -2 to 2, and only 0
    // and 1 are written, as the right end is exclusive.
    for (const InkRun& run : ink) {
        const int64_t row = y + run.y;
        const int64_t left = std::max<int64_t>(x + run.left, 0);
        const int64_t right = std::min<int64_t>(x + run.right, surface_.width);
        if (row >= 0 && row < surface_.height && left < right)
            std::fill(surface_.pixels + row * surface_.stride + left, surface_.pixels + row * surface_.stride + right,
                      fontPixel_);
    }
}

LinePattern ImageCanvas::linePattern() const
{
    switch (state_.pen.style) {
    case PenStyle::Dot:
        return dottedPattern;
    case PenStyle::Dash:
        return dashedPattern;
    case PenStyle::Solid:
        break;
    }
    return solidPattern;
}

void ImageCanvas::thinLine(int x0, int y0, int x1, int y1)
{
    if (painting())
        rasterLine(surface_, x0, y0, x1, y1, penPixel_, linePattern());
}

void ImageCanvas::wideLine(int x0, int y0, int x1, int y1)
{
    if (!painting())
        return;
    // Qt's stroker overflows on coordinates far outside the image; cutting the line to a margin
    // wider than the pen changes no pixel inside.
    const double margin = static_cast<double>(state_.pen.width) + 2.0;
    // A pen 10 wide on a 200x100 image keeps the area from (-12,-12) to (212,112).
    const QRectF keep(-margin, -margin, surface_.width + 2.0 * margin, surface_.height + 2.0 * margin);
    QPointF a(x0, y0);
    QPointF b(x1, y1);
    if (!clipSegment(a, b, keep))
        return;
    painter_.setPen(qtPen());
    painter_.drawLine(QLineF(a, b));
}

void ImageCanvas::moveTo(int x, int y) { state_.penPosition = {x, y}; }

void ImageCanvas::lineTo(int x, int y)
{
    // The pen moves even when nothing can be drawn, so the next line still starts at the right
    // point.
    const PenPosition from = state_.penPosition;
    state_.penPosition = {x, y};
    if (thinPen())
        thinLine(from.x, from.y, x, y);
    else
        wideLine(from.x, from.y, x, y);
}

void ImageCanvas::blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha)
{
    if (!painting())
        return;
    // All outlines go into one path, so a pixel under two of them is blended once and not darkened
    // twice. With the winding rule, overlapping outlines that run the same way stay filled, while
    // opposite ones cancel out.
    QPainterPath fill;
    fill.setFillRule(Qt::WindingFill);
    for (const std::vector<PathPoint>& outline : outlines) {
        // Qt fills the pixels whose centres lie inside: a square's right and bottom lie outside,
        // as a rectangle's do.
        QPolygonF polygon;
        for (const PathPoint p : outline)
            polygon << QPointF(p.x, p.y);
        fill.addPolygon(polygon);
        fill.closeSubpath();
    }
    // The alpha goes into a copy of the brush colour; the brush's style plays no part here.
    QColor colour = QColor::fromRgb(brushPixel_);
    colour.setAlpha(alpha);
    painter_.fillPath(fill, colour);
}

void ImageCanvas::polygon(std::span<const CanvasPoint> points)
{
    if (points.empty() || !painting())
        return;
    if (state_.brush.style == BrushStyle::Solid) {
        // Qt samples a fill at the pixels' centres, the canvas at the integer points its
        // outline runs through; half a pixel lines the two up, so small triangles keep their shape.
        QPolygonF fill;
        for (const CanvasPoint p : points)
            fill << pointAt(p) + QPointF(0.5, 0.5);
        // No pen here: the outline is drawn afterwards over the fill, from the points without the
        // half-pixel shift.
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor::fromRgb(brushPixel_));
        painter_.drawPolygon(fill, Qt::OddEvenFill);
    }
    if (thinPen()) {
        for (size_t i = 0; i < points.size(); ++i) {
            const CanvasPoint from = points[i];
            // The remainder closes the shape: of three points, the last is joined to the first.
            const CanvasPoint to = points[(i + 1) % points.size()];
            thinLine(from.x, from.y, to.x, to.y);
        }
        return;
    }
    QPolygonF outline;
    for (const CanvasPoint p : points)
        outline << pointAt(p);
    painter_.setPen(qtPen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolygon(outline);
}

void ImageCanvas::polyline(std::span<const CanvasPoint> points)
{
    // A single point makes no segment, so nothing is drawn for it; the line is left open and the
    // brush is not used.
    if (points.size() < 2 || !painting())
        return;
    if (thinPen()) {
        for (size_t i = 1; i < points.size(); ++i)
            thinLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        return;
    }
    QPolygonF line;
    for (const CanvasPoint p : points)
        line << pointAt(p);
    painter_.setPen(qtPen());
    painter_.drawPolyline(line);
}

void ImageCanvas::ellipse(int left, int top, int right, int bottom)
{
    // The pen straddles the outline, so its width, at least 1, is the margin before the ellipse
    // counts as off the image.
    if (!painting() || offImage(left, top, right, bottom, std::max(state_.pen.width, 1)))
        return;
    painter_.setPen(qtPen());
    if (state_.brush.style == BrushStyle::Solid)
        painter_.setBrush(QColor::fromRgb(brushPixel_));
    else
        painter_.setBrush(Qt::NoBrush);
    // The right and bottom edges are exclusive: from 10 to 20 the outline runs from 10 to 19, a
    // width of 9. The subtraction is done in double, as two far-apart ints could overflow.
    painter_.drawEllipse(
        QRectF(left, top, static_cast<double>(right) - left - 1, static_cast<double>(bottom) - top - 1));
}

void ImageCanvas::rectangle(int left, int top, int right, int bottom)
{
    const int64_t margin = std::max(state_.pen.width, 1) + 2;
    if (!painting() || offImage(left, top, right, bottom, margin))
        return;
    // Edges far outside move to just outside the image, where they still draw nothing, so the
    // sizes below cannot overflow.
    const auto clamped
        = [&](int64_t v, int extent) { return static_cast<int>(std::clamp<int64_t>(v, -margin, extent + margin)); };
    // With a thin pen the margin is 3, so on an image 200 wide the edges -100000 and 100000 become
    // -3 and 203, and both sides are drawn out of sight.
    const int l = clamped(left, surface_.width);
    const int t = clamped(top, surface_.height);
    const int r = clamped(right, surface_.width);
    const int b = clamped(bottom, surface_.height);
    painter_.setPen(qtPen());
    if (state_.brush.style == BrushStyle::Solid)
        painter_.setBrush(QColor::fromRgb(brushPixel_));
    else
        painter_.setBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the rectangle's width with a thin pen, so edges 10
    // and 20 give a width of 9 and columns 10 to 19.
    painter_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void ImageCanvas::fillRect(int left, int top, int right, int bottom)
{
    // Only the brush's colour counts, so a clear brush fills too.
    if (painting())
        fillPixels(left, top, right, bottom, brushPixel_);
}

void ImageCanvas::textOut(int x, int y, std::string_view text)
{
    if (text.empty() || !painting())
        return;
    const PreparedText& prepared = font_.preparedText(state_.font, text);
    const int64_t width = prepared.width;
    const int64_t height = font_.textHeight(state_.font);
    // Glyphs may overhang their cell a little; a cell height of slack keeps those pixels.
    if (offImage(x, y, x + width, y + height, height))
        return;
    // A solid brush paints the text's cell first, so the glyphs must come after it.
    if (state_.brush.style == BrushStyle::Solid)
        fillPixels(x, y, x + width, y + height, brushPixel_);
    // Ready ink is written straight to the scanlines; in any other state the painter draws the
    // text.
    if (prepared.inkState == InkState::Ready) {
        drawInk(x, y, prepared);
        return;
    }
    painter_.setFont(font_.font(state_.font));
    painter_.setPen(QColor::fromRgb(fontPixel_));
    // drawText takes the baseline, so the ascent is added to put the cell's top at y: with y = 20
    // and an ascent of 11 it is 31.
    painter_.drawText(QPoint(x, y + font_.metrics(state_.font).ascent()), canvasText(text));
}

// Measuring asks the font alone, so it works without an image and does not open the painter.
int ImageCanvas::textWidth(std::string_view text) { return font_.textWidth(state_.font, text); }
int ImageCanvas::textHeight(std::string_view) { return font_.textHeight(state_.font); }

void ImageCanvas::draw(int x, int y, const Bitmap& source)
{
    const QImage& from = source.image();
    // The area is exactly where the source lands, so copyPixels has only this image's edges left
    // to cut.
    copyPixels(x, y, from, x, y, int64_t{x} + from.width(), int64_t{y} + from.height());
}

void ImageCanvas::drawPart(const Bitmap& source, int left, int top, int right, int bottom)
{
    const QImage& from = source.image();
    // Cut to the source here, because copyPixels cuts only to this image and would read past a
    // smaller source.
    copyPixels(0, 0, from, std::max(left, 0), std::max(top, 0), std::min(right, from.width()),
               std::min(bottom, from.height()));
}

void ImageCanvas::copyPixels(int x, int y, const QImage& from, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    if (from.isNull() || !painting())
        return;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, surface_.width);
    bottom = std::min<int64_t>(bottom, surface_.height);
    if (left >= right || top >= bottom)
        return;
    const auto copyRow = [&](int64_t row) {
        // The source is read as 32-bit pixels too. Subtracting y and x turns a place on this image
        // into one in the source: at x = -5 the copy starts in column 0 here and column 5 there.
        const auto* src = reinterpret_cast<const uint32_t*>(from.constScanLine(static_cast<int>(row - y)));
        // memmove: a bitmap may be drawn onto itself.
        std::memmove(surface_.pixels + row * surface_.stride + left, src + (left - x),
                     static_cast<size_t>(right - left) * sizeof(uint32_t));
    };
    // Onto itself and shifted down, rows go bottom-up so none is overwritten before it is read.
    if (y > 0) {
        for (int64_t row = bottom - 1; row >= top; --row)
            copyRow(row);
    } else {
        // Moved up or level, rows go top-down: at y = -2, row 0 takes the source's row 2 before
        // row 2 is itself overwritten.
        for (int64_t row = top; row < bottom; ++row)
            copyRow(row);
    }
}
