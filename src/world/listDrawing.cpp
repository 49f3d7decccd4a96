#include "listDrawing.h"

void setLineStyle(Canvas& canvas, LineStyle style)
{
    switch (style) {
    case LineStyle::Solid:
        canvas.setPenStyle(PenStyle::Solid);
        break;
    case LineStyle::Dotted:
        canvas.setPenStyle(PenStyle::Dot);
        break;
    }
}
