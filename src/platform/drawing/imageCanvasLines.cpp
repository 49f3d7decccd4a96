#include "imageCanvas.h"

// The same as setPenColor, MoveTo and LineTo for each line, without their virtual calls, with the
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
            MoveTo(line.x1, line.y1);
            LineTo(line.x2, line.y2);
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
        MoveTo(points.front().x, points.front().y);
        for (const PathPoint& point : points.subspan(1))
            LineTo(point.x, point.y);
        return;
    }
    const LinePattern pattern = linePattern();
    for (size_t i = 1; i < points.size(); ++i)
        rasterLine(surface_, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, penPixel_, pattern);
    state_.penPosition = {points.back().x, points.back().y};
}
