/*
 * Works out each axis by itself: 300 in a room of 1000 starts 350 in.
 */
#include "screenPlacement.h"

QPoint centredOnScreen(QSize frame, const QRect& room)
{
    const auto along
        = [](int extent, int start, int length) { return extent > length ? start : start + (length - extent) / 2; };
    return {along(frame.width(), room.left(), room.width()), along(frame.height(), room.top(), room.height())};
}
