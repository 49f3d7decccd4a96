/*
 * Handles the path's less frequent steps: a line with both ends beyond a shared edge ends the run,
 * and its end waits as a possible start, turned into a pixel once a line from it is kept.
 */
#include "pixelPath.h"

#include "mapProjection.h"

void PixelPath::moveTo(float x, float y)
{
    finish();
    wait(x, y, edgesBeyond(x, y));
}

void PixelPath::lineToOrFromBeyond(float x, float y, unsigned beyond)
{
    // Left (1) and top-left (5) share a bit, so nothing shows; left (1) and top (4) share none, so
    // the line may cross the image.
    if ((beyond & lastBeyond_) != 0) {
        finish();
        wait(x, y, beyond);
        return;
    }
    lastBeyond_ = beyond;
    lastInside_ = beyond == 0;
    if (waiting_) {
        points_[0] = {mapPixelIndex(waitingX_), mapPixelIndex(waitingY_)};
        count_ = 1;
        waiting_ = false;
    }
    append({mapPixelIndex(x), mapPixelIndex(y)});
}

void PixelPath::finish()
{
    if (count_ > 1)
        canvas_.drawPath({points_.data(), count_});
    count_ = 0;
    lastInside_ = false;
}

void PixelPath::wait(float x, float y, unsigned beyond)
{
    waitingX_ = x;
    waitingY_ = y;
    waiting_ = true;
    lastBeyond_ = beyond;
    lastInside_ = false;
}

void PixelPath::handOver()
{
    const PathPoint last = points_[count_ - 1];
    canvas_.drawPath({points_.data(), count_});
    // Repeated as the next run's start, so the line joining the two runs is drawn.
    points_[0] = last;
    count_ = 1;
}
