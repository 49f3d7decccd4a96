#include "imageCanvas.h"

#include <array>

// The same as setPenColor, moveTo and lineTo for each line, without their virtual calls, with the
// colour converted only where it changes along the run and, for the thin pen, the raster inlined.
void ImageCanvas::drawLines(std::span<const CanvasLine> lines)
{
    if (lines.empty())
        return;
    if (!thinPen() || !painting()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const CanvasLine& line = lines[i];
            if (i == 0 || line.color != lines[i - 1].color)
                setPenColor(line.color);
            moveTo(line.x1, line.y1);
            lineTo(line.x2, line.y2);
        }
        return;
    }
    const LinePattern pattern = linePattern();
    setPenColor(lines.front().color);
    for (size_t i = 0; i < lines.size(); ++i) {
        const CanvasLine& line = lines[i];
        if (i > 0 && line.color != lines[i - 1].color)
            setPenColor(line.color);
        rasterLine(surface_, line.x1, line.y1, line.x2, line.y2, penPixel_, pattern);
    }
    state_.penPosition = {lines.back().x2, lines.back().y2};
}

void ImageCanvas::drawPath(std::span<const PathPoint> points)
{
    if (points.empty())
        return;
    if (!thinPen() || !painting()) {
        moveTo(points.front().x, points.front().y);
        for (const PathPoint& point : points.subspan(1))
            lineTo(point.x, point.y);
        return;
    }
    const LinePattern pattern = linePattern();
    if (pattern.on <= 0 || pattern.off > 0) {
        for (size_t i = 1; i < points.size(); ++i)
            rasterLine(surface_, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, penPixel_, pattern);
        state_.penPosition = {points.back().x, points.back().y};
        return;
    }
    // Copies, so that the pixels written cannot make the compiler read them again.
    const PixelSurface surface = surface_;
    const uint32_t pixel = penPixel_;
    uint32_t* const pixels = surface.pixels;
    const ptrdiff_t stride = surface.stride;
    const auto width = static_cast<uint32_t>(surface.width);
    const auto height = static_cast<uint32_t>(surface.height);
    const auto onSurface = [width, height](PathPoint point) {
        return (static_cast<uint32_t>(point.x) < width) & (static_cast<uint32_t>(point.y) < height);
    };
    // A line of at most two pixels sets the pixel it starts on and the one half way, dx / 2
    // across and dy / 2 down (the same pixel for a step to a neighbour), looked up rather than
    // branched on: a dense trail mixes the two too irregularly to predict.
    std::array<ptrdiff_t, 25> halfWay{};
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            halfWay[static_cast<size_t>((dy + 2) * 5 + dx + 2)] = dy / 2 * stride + dx / 2;
    }
    PathPoint from = points.front();
    bool fromOnSurface = onSurface(from);
    for (const PathPoint to : points.subspan(1)) {
        const bool toOnSurface = onSurface(to);
        // Exact when both ends are on the surface.
        const auto dx = static_cast<int32_t>(static_cast<uint32_t>(to.x) - static_cast<uint32_t>(from.x));
        const auto dy = static_cast<int32_t>(static_cast<uint32_t>(to.y) - static_cast<uint32_t>(from.y));
        const bool shortLine
            = (static_cast<uint32_t>(dx) + 2 <= 4) & (static_cast<uint32_t>(dy) + 2 <= 4) & ((dx | dy) != 0);
        if (fromOnSurface & toOnSurface & shortLine) {
            uint32_t* const start = pixels + from.y * stride + from.x;
            start[0] = pixel;
            start[halfWay[static_cast<size_t>((dy + 2) * 5 + dx + 2)]] = pixel;
        } else {
            rasterLine(surface, from.x, from.y, to.x, to.y, pixel, pattern);
        }
        from = to;
        fromOnSurface = toOnSurface;
    }
    state_.penPosition = {points.back().x, points.back().y};
}
