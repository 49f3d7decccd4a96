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
