#pragma once

#include <array>
#include <cstddef>

#include "canvas.h"

// Gathers a path's points and hands them to the canvas a run at a time. A point on the pixel of
// the point before is given once: a line that starts and ends on one pixel draws nothing, so the
// pixels are exactly those of drawing every line. A few kilobytes on the stack; finish before it
// goes.
class PixelPath {
public:
    explicit PixelPath(Canvas& canvas)
        : canvas_(canvas)
    {
    }
    PixelPath(const PixelPath&) = delete;
    PixelPath& operator=(const PixelPath&) = delete;

    // Finishes the path before and starts a new one.
    void moveTo(PathPoint point)
    {
        finish();
        points_[0] = point;
        count_ = 1;
    }

    void lineTo(PathPoint point)
    {
        if (points_[count_ - 1] == point)
            return;
        points_[count_++] = point;
        if (count_ == points_.size()) {
            canvas_.drawPath(points_);
            points_[0] = point;
            count_ = 1;
        }
    }

    void finish()
    {
        if (count_ > 1)
            canvas_.drawPath({points_.data(), count_});
        count_ = 0;
    }

private:
    Canvas& canvas_;
    std::array<PathPoint, 1024> points_{};
    size_t count_ = 0;
};
