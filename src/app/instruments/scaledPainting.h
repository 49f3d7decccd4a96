#pragma once

#include <QPainter>
#include <QWidget>

// On a display of more device pixels than logical ones, images drawn by the painter are smoothed
// rather than shown as blocks; at one device pixel a pixel they are copied as they are.
inline void smoothWhenScaled(QPainter& painter, const QWidget& widget)
{
    if (widget.devicePixelRatioF() != 1.0)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
}
