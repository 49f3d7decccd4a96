#include "labelPlacement.h"

#include <algorithm>

namespace {

// Whether the line between the centres of two pixels meets the box grown by a pixel all round:
// the pixels drawn for it stay within half a pixel of that line.
bool meets(PathPoint from, PathPoint to, const PixelBox& box)
{
    const double x = from.x + 0.5;
    const double y = from.y + 0.5;
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    double enter = 0;
    double leave = 1;
    // Keeps the part of the line where p * t <= q.
    const auto within = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        if (p < 0)
            enter = std::max(enter, q / p);
        else
            leave = std::min(leave, q / p);
        return enter <= leave;
    };
    return within(-dx, x - (box.left - 1)) && within(dx, (box.right + 1) - x) && within(-dy, y - (box.top - 1))
        && within(dy, (box.bottom + 1) - y);
}

PixelBox grown(const PixelBox& box) { return {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}; }

} // namespace

std::optional<PixelBox> LabelPlacement::place(std::span<const PixelBox> candidates)
{
    std::optional<PixelBox> chosen;
    const auto firstThat = [&](auto fits) {
        const auto found
            = std::ranges::find_if(candidates, [&](const PixelBox& box) { return onImage(box) && fits(box); });
        if (found != candidates.end())
            chosen = *found;
        return chosen.has_value();
    };
    if (firstThat([&](const PixelBox& box) { return clear(box); })
        || firstThat([&](const PixelBox& box) { return clearOfBoxes(box); })
        || firstThat([](const PixelBox&) { return true; }))
        boxes_.push_back(*chosen);
    return chosen;
}

bool LabelPlacement::onImage(const PixelBox& box) const
{
    return box.left >= 0 && box.top >= 0 && box.right <= width_ && box.bottom <= height_;
}

bool LabelPlacement::clearOfBoxes(const PixelBox& box) const
{
    const PixelBox room = grown(box);
    return std::ranges::none_of(boxes_, [&](const PixelBox& taken) { return taken.overlaps(room); });
}

bool LabelPlacement::clear(const PixelBox& box) const
{
    return clearOfBoxes(box)
        && std::ranges::none_of(lines_, [&](const Line& line) { return meets(line.from, line.to, box); });
}
