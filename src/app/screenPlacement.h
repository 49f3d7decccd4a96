#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's frame of this size goes on the screen's available area: centred on each axis
// where it fits, else at the area's near edge, so that its menu and title bar stay reachable.
QPoint centredOnScreen(QSize frame, const QRect& room);
