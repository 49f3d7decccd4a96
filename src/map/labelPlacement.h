#pragma once

#include <optional>
#include <span>
#include <vector>

#include "canvas.h"

// Pixels of the image: columns left to right - 1, rows top to bottom - 1.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool overlaps(const PixelBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Where the map's labels go: each takes the first of its candidate boxes that lies on the image
// and keeps a pixel clear of every box and line kept clear before it, and is then kept clear
// itself. Where no candidate is clear it takes the first clear of the boxes, which lines drawn
// over it may cross, or else the first on the image; a label with none on the image is left out.
class LabelPlacement {
public:
    LabelPlacement(int width, int height)
        : width_(width)
        , height_(height)
    {
    }

    void keepClear(const PixelBox& box) { boxes_.push_back(box); }
    // The line as the canvas draws it between these pixels.
    void keepClear(PathPoint from, PathPoint to) { lines_.push_back({from, to}); }

    std::optional<PixelBox> place(std::span<const PixelBox> candidates);
    // For a label that stands where it must or not at all, which lines may cross.
    bool clearOfBoxes(const PixelBox& box) const;

private:
    struct Line {
        PathPoint from;
        PathPoint to;
    };

    bool onImage(const PixelBox& box) const;
    bool clear(const PixelBox& box) const;

    int width_;
    int height_;
    std::vector<PixelBox> boxes_;
    std::vector<Line> lines_;
};
