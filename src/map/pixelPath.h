#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "canvas.h"

// Gathers a path through places on the image (pixels from its top-left corner, the pixel of a
// place being its floor) and hands it to the canvas a run at a time, leaving out what draws
// nothing: a line wholly beyond one edge of the image, whose places are never taken to pixels,
// and a point on the pixel of the point before (a line that starts and ends on one pixel draws
// no pixel). The pixels are exactly those of drawing every line. A few kilobytes on the stack;
// finish before it goes.
class PixelPath {
public:
    PixelPath(Canvas& canvas, int width, int height)
        : canvas_(canvas)
        , width_(static_cast<float>(width))
        , height_(static_cast<float>(height))
    {
    }
    PixelPath(const PixelPath&) = delete;
    PixelPath& operator=(const PixelPath&) = delete;

    // Finishes the path before and starts a new one.
    void moveTo(float x, float y);

    void lineTo(float x, float y)
    {
        // Kept small, as most of a trail's places are on the image.
        const unsigned beyond = edgesBeyond(x, y);
        if (beyond == 0 && lastInside_) [[likely]] {
            append({static_cast<int32_t>(x), static_cast<int32_t>(y)}); // the floor, as both are ≥ 0
            return;
        }
        if ((beyond & lastBeyond_) != 0 && waiting_) {
            // Still beyond an edge the path waits beyond: most of a trail zoomed in on.
            waitingX_ = x;
            waitingY_ = y;
            lastBeyond_ = beyond;
            return;
        }
        lineToOrFromBeyond(x, y, beyond);
    }

    void finish();

private:
    void lineToOrFromBeyond(float x, float y, unsigned beyond);
    // One bit for each edge of the image the place lies beyond; its pixel lies beyond it too. NaN,
    // whose pixel is the lowest, lies beyond the left or top edge.
    unsigned edgesBeyond(float x, float y) const
    {
        return (x >= 0 ? 0u : 1u) | (x >= width_ ? 2u : 0u) | (y >= 0 ? 0u : 4u) | (y >= height_ ? 8u : 0u);
    }
    // The next line starts here; its pixel is taken only if that line is drawn.
    void wait(float x, float y, unsigned beyond);

    void append(PathPoint point)
    {
        // Counted rather than branched on: along a dense trail a point stays on the pixel before
        // too irregularly to predict.
        const bool moved = !(points_[count_ - 1] == point);
        points_[count_] = point;
        count_ += moved ? 1 : 0;
        if (count_ == points_.size()) [[unlikely]]
            handOver();
    }
    // Draws the points gathered and keeps the last to go on from.
    void handOver();

    Canvas& canvas_;
    float width_;
    float height_;
    std::array<PathPoint, 1024> points_{};
    size_t count_ = 0;
    bool waiting_ = false;
    float waitingX_ = 0;
    float waitingY_ = 0;
    unsigned lastBeyond_ = 0; // of the path's last place
    bool lastInside_ = false; // the path's last place is on the image and taken
};
