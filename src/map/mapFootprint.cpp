/*
 * Records which 16-pixel tiles of an image drawing calls may change, while the drawing itself goes
 * on to another canvas. The drawing methods of FootprintCanvas widen a shape's bounds by what the
 * pen or glyphs may add, mark those tiles, then pass the call on unchanged. Boxes run from their
 * left and top up to, but not including, their right and bottom. Marks gather in a PixelTiles that
 * the canvas only refers to, so it must outlive the canvas and be reset to the image's size before
 * drawing. Its runs then give the marked areas as boxes.
 */
#include "mapFootprint.h"

#include <algorithm>
#include <cmath>

#include "bitmap.h"

namespace {

// A long line is marked a band of rows at a time, so that a diagonal marks little more than
// itself.
constexpr int64_t bandRows = PixelTiles::tileSide;

} // namespace

void PixelTiles::reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up, so a partial tile at the edge counts: a width of 100 gives 7 columns, the last
    // covering pixels 96 to 99.
    columns_ = (width_ + tileSide - 1) / tileSide;
    rows_ = (height_ + tileSide - 1) / tileSide;
    // Assigning, unlike resizing, also wipes earlier marks when the size stays the same.
    marked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    any_ = false;
}

void PixelTiles::markAll()
{
    std::ranges::fill(marked_, uint8_t{1});
    // An image without pixels has no tiles, so it stays empty even when all is marked.
    any_ = !marked_.empty();
}

void PixelTiles::mark(const PixelBox& box)
{
    const int left = std::max(box.left, 0);
    const int top = std::max(box.top, 0);
    const int right = std::min(box.right, width_);
    const int bottom = std::min(box.bottom, height_);
    if (left >= right || top >= bottom)
        return;
    // Right and bottom are exclusive, hence the less one: a box from 10 to 32 marks columns 0 and
    // 1, not 2.
    for (int row = top / tileSide; row <= (bottom - 1) / tileSide; ++row)
        for (int column = left / tileSide; column <= (right - 1) / tileSide; ++column)
            marked_[static_cast<size_t>(row * columns_ + column)] = 1;
    any_ = true;
}

void PixelTiles::add(const PixelTiles& other)
{
    if (!other.any_)
        return;
    // The other's marks are indexed by this one's count, which is why both must have been reset to
    // the same size.
    for (size_t i = 0; i < marked_.size(); ++i)
        marked_[i] |= other.marked_[i];
    any_ = true;
}

std::vector<PixelBox> PixelTiles::runs() const
{
    std::vector<PixelBox> found;
    if (!any_)
        return found;
    for (int row = 0; row < rows_; ++row) {
        const uint8_t* marks = marked_.data() + static_cast<size_t>(row * columns_);
        for (int column = 0; column < columns_;) {
            if (marks[column] == 0) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && marks[column] != 0)
                ++column;
            // With tiles 1 to 3 of the top row marked in an image 60 wide and at least 16 high,
            // the run is 16 to 60 across, cut from 64, and 0 to 16 down.
            found.push_back({first * tileSide, row * tileSide, std::min(column * tileSide, width_),
                             std::min((row + 1) * tileSide, height_)});
        }
    }
    return found;
}

void FootprintCanvas::setPenWidth(int width)
{
    // Kept here as well because the margins of later marks depend on it.
    penWidth_ = width;
    target_.setPenWidth(width);
}

void FootprintCanvas::markBox(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    // Cut to just beyond the image first, so that far-off coordinates stay in range.
    const auto cut = [](int64_t value, int extent) {
        return static_cast<int>(std::clamp<int64_t>(value, -1, int64_t{extent} + 1));
    };
    tiles_.mark({cut(left, width_), cut(top, height_), cut(right, width_), cut(bottom, height_)});
}

void FootprintCanvas::markLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    const int64_t margin = lineMargin();
    // Ordered top to bottom, as the bands below step downwards.
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // Level lines end here too, so the division below never has a zero divisor.
    if (y1 - y0 <= bandRows) {
        markBox(std::min(x0, x1) - margin, y0 - margin, std::max(x0, x1) + margin + 1, y1 + margin + 1);
        return;
    }
    // Only the rows near the image, each band between the line's places at its top and bottom.
    const int64_t first = std::max(y0, -margin - bandRows);
    const int64_t last = std::min(y1, int64_t{height_} + margin + bandRows);
    // The slope and xAt use the line's own ends, not the cut rows, so cutting does not shift the
    // line. A line wholly above or below those rows gets no band.
    const double run = static_cast<double>(x1 - x0) / static_cast<double>(y1 - y0);
    const auto xAt = [&](int64_t y) { return static_cast<double>(x0) + run * static_cast<double>(y - y0); };
    // From (0, 0) to (100, 100) with a pen of 1, the first band covers rows 0 to 16 and marks x
    // from -2 to 19; one box for the whole line would mark 49 tiles.
    for (int64_t top = first; top < last; top += bandRows) {
        const int64_t bottom = std::min(top + bandRows, last);
        const double a = xAt(top);
        const double b = xAt(bottom);
        markBox(static_cast<int64_t>(std::floor(std::min(a, b))) - margin - 1, top - margin,
                static_cast<int64_t>(std::ceil(std::max(a, b))) + margin + 2, bottom + margin + 1);
    }
}

void FootprintCanvas::markPoints(std::span<const CanvasPoint> points)
{
    if (points.empty())
        return;
    // The smallest and largest of no points are undefined, hence the return above.
    const auto [left, right] = std::ranges::minmax(points, {}, &CanvasPoint::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &CanvasPoint::y);
    const int64_t margin = std::max(penWidth_, 1) + 2;
    markBox(left.x - margin, top.y - margin, right.x + margin + 1, bottom.y + margin + 1);
}

void FootprintCanvas::moveTo(int x, int y)
{
    penPosition_ = {x, y};
    target_.moveTo(x, y);
}

void FootprintCanvas::lineTo(int x, int y)
{
    // Marked from the old pen position, so this must come before the position is updated.
    markLine(penPosition_.x, penPosition_.y, x, y);
    penPosition_ = {x, y};
    target_.lineTo(x, y);
}

void FootprintCanvas::polygon(std::span<const CanvasPoint> points)
{
    markPoints(points);
    target_.polygon(points);
}

void FootprintCanvas::polyline(std::span<const CanvasPoint> points)
{
    markPoints(points);
    target_.polyline(points);
}

void FootprintCanvas::ellipse(int left, int top, int right, int bottom)
{
    const int64_t margin = std::max(penWidth_, 1) + 1;
    markBox(int64_t{left} - margin, int64_t{top} - margin, int64_t{right} + margin, int64_t{bottom} + margin);
    target_.ellipse(left, top, right, bottom);
}

void FootprintCanvas::rectangle(int left, int top, int right, int bottom)
{
    // Widened to 64 bits before the margin is applied, so that coordinates near the limits of int
    // do not overflow.
    const int64_t margin = std::max(penWidth_, 1) + 2;
    markBox(int64_t{left} - margin, int64_t{top} - margin, int64_t{right} + margin, int64_t{bottom} + margin);
    target_.rectangle(left, top, right, bottom);
}

void FootprintCanvas::fillRect(int left, int top, int right, int bottom)
{
    markBox(left, top, right, bottom);
    target_.fillRect(left, top, right, bottom);
}

void FootprintCanvas::textOut(int x, int y, std::string_view text)
{
    // A cell's height of room all round, as glyphs may overhang their cell.
    const int64_t height = target_.textHeight(text);
    // Measured in the target's current font. Text 40 wide and 12 high at (100, 50) marks x from 88
    // to 152 and y from 38 to 74.
    markBox(int64_t{x} - height, int64_t{y} - height, int64_t{x} + target_.textWidth(text) + height,
            int64_t{y} + 2 * height);
    target_.textOut(x, y, text);
}

void FootprintCanvas::draw(int x, int y, const Bitmap& source)
{
    markBox(x, y, int64_t{x} + source.width(), int64_t{y} + source.height());
    target_.draw(x, y, source);
}

void FootprintCanvas::drawLines(std::span<const CanvasLine> lines)
{
    for (const CanvasLine& line : lines)
        markLine(line.x1, line.y1, line.x2, line.y2);
    // A lineTo that follows is marked from the last line's end; with no lines the position stays.
    if (!lines.empty())
        penPosition_ = {lines.back().x2, lines.back().y2};
    target_.drawLines(lines);
}

void FootprintCanvas::drawPath(std::span<const PathPoint> points)
{
    // Marked segment by segment, so a long winding path does not mark its whole bounding box.
    for (size_t i = 1; i < points.size(); ++i)
        markLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    if (!points.empty())
        penPosition_ = {points.back().x, points.back().y};
    target_.drawPath(points);
}

void FootprintCanvas::blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha)
{
    // Each outline has its own box, which leaves the space between distant ones unmarked.
    for (const std::vector<PathPoint>& outline : outlines) {
        if (outline.empty())
            continue;
        const auto [left, right] = std::ranges::minmax(outline, {}, &PathPoint::x);
        const auto [top, bottom] = std::ranges::minmax(outline, {}, &PathPoint::y);
        markBox(left.x - 1, top.y - 1, int64_t{right.x} + 2, int64_t{bottom.y} + 2);
    }
    target_.blendPolygons(outlines, alpha);
}
