#include "platform/imageCanvas.h"

// The same as setPenColor, MoveTo and LineTo for each line, without their virtual calls, and with
// the colour converted only where it changes along the run.
void ImageCanvas::drawLines(std::span<const CanvasLine> lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const CanvasLine& line = lines[i];
        if (i == 0 || line.color != lines[i - 1].color)
            setPenColor(line.color);
        MoveTo(line.x1, line.y1);
        LineTo(line.x2, line.y2);
    }
}
