/*
 * Draws a batch of separate lines, or a path of joined ones, by one of three routes. With a pen
 * that is not thin, or a canvas not painting, it goes through moveTo and lineTo; a thin patterned
 * pen calls rasterLine directly; a thin solid one uses a SolidLines made for the batch. The two
 * direct routes bypass the pen position, so they set it to the last end point themselves.
 */
#include "imageCanvas.h"

// The same as setPenColor, moveTo and lineTo for each line, without their virtual calls, with the
// colour converted only where it changes along the run and, for the thin pen, the raster inlined,
// short solid lines through their table.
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
    // SolidLines draws solid whatever the pen's pattern, so an on of 0 or less must come here,
    // where rasterLine returns without drawing.
    if (pattern.on <= 0 || pattern.off > 0) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const CanvasLine& line = lines[i];
            if (i > 0 && line.color != lines[i - 1].color)
                setPenColor(line.color);
            rasterLine(surface_, line.x1, line.y1, line.x2, line.y2, penPixel_, pattern);
        }
    } else {
        SolidLines solid(surface_, penPixel_);
        for (size_t i = 0; i < lines.size(); ++i) {
            const CanvasLine& line = lines[i];
            if (i > 0 && line.color != lines[i - 1].color) {
                setPenColor(line.color);
                // solid keeps its own copy of the pixel, so setPenColor alone would leave it
                // drawing in the old colour.
                solid.setPixel(penPixel_);
            }
            solid.draw(line.x1, line.y1, line.x2, line.y2);
        }
    }
    state_.penPosition = {lines.back().x2, lines.back().y2};
}

void ImageCanvas::drawPath(std::span<const PathPoint> points)
{
    if (points.empty())
        return;
    if (!thinPen() || !painting()) {
        // A path of one point only moves the pen, as subspan(1) is then empty.
        moveTo(points.front().x, points.front().y);
        for (const PathPoint& point : points.subspan(1))
            lineTo(point.x, point.y);
        return;
    }
    const LinePattern pattern = linePattern();
    if (pattern.on <= 0 || pattern.off > 0) {
        // Each segment is a new line to rasterLine, so the pattern starts again at every point.
        for (size_t i = 1; i < points.size(); ++i)
            rasterLine(surface_, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, penPixel_, pattern);
        state_.penPosition = {points.back().x, points.back().y};
        return;
    }
    SolidLines solid(surface_, penPixel_);
    for (size_t i = 1; i < points.size(); ++i)
        solid.draw(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    state_.penPosition = {points.back().x, points.back().y};
}
