// Where labels go: the first candidate on the image clear of what is taken, a pixel of room kept.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "labelPlacement.h"

namespace {

TEST(LabelPlacement, TakesTheFirstCandidateOnTheImageClearOfBoxesAndLines)
{
    // placed is the candidate that place must return, or empty when no candidate lies wholly on
    // the image.
    struct Case {
        const char* name;
        std::vector<PixelBox> taken;
        std::vector<std::pair<PathPoint, PathPoint>> lines;
        std::vector<PixelBox> candidates;
        std::optional<PixelBox> placed;
    };
    // Boxes are left, top, right, bottom, with right and bottom just outside. This one ends at
    // column 39, so a box from 40 touches it and blocks it, while one from 41 leaves column 40
    // free and does not.
    const PixelBox first{10, 10, 40, 20};
    const PixelBox second{10, 30, 40, 40};
    // One pixel over the left edge; the next box passes the bottom of the 100-pixel image by one.
    const PixelBox offLeft{-1, 10, 29, 20};
    const PixelBox offBottom{10, 91, 40, 101};
    // The slant past the corner has a bounding box that overlaps the label's, yet the line itself
    // runs clear, so the lines must be tested exactly. The far line spans 2^31 pixels, more than a
    // 32-bit int holds. When nothing is clear, a candidate crossed by a line is preferred to one
    // covered by a box, and after that the first on the image is taken.
    const Case cases[] = {
        {"nothing in the way", {}, {}, {first, second}, first},
        {"a box over the first", {{30, 15, 50, 25}}, {}, {first, second}, second},
        {"a box touching the first", {{40, 10, 50, 20}}, {}, {first, second}, second},
        {"a box a pixel off the first", {{41, 10, 50, 20}}, {}, {first, second}, first},
        {"a line through the first", {}, {{{0, 15}, {99, 15}}}, {first, second}, second},
        {"a line ending inside the first", {}, {{{20, 0}, {20, 12}}}, {first, second}, second},
        {"a line along the row above", {}, {{{0, 9}, {99, 9}}}, {first, second}, second},
        {"a line a pixel above", {}, {{{0, 8}, {99, 8}}}, {first, second}, first},
        {"a slant past the corner", {}, {{{38, 0}, {48, 10}}}, {first, second}, first},
        {"a slant through the corner", {}, {{{36, 0}, {46, 30}}}, {first, second}, second},
        {"a line far beyond the image", {}, {{{-(1 << 30), 15}, {1 << 30, 15}}}, {first, second}, second},
        {"off the image left and below", {}, {}, {offLeft, offBottom, second}, second},
        {"none clear: the first a line crosses", {{10, 30, 40, 40}}, {{{0, 15}, {99, 15}}}, {first, second}, first},
        {"none clear: the first on the image", {{0, 0, 100, 100}}, {}, {offLeft, first, second}, first},
        {"none on the image", {}, {}, {offLeft, offBottom}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, since a placed label would itself be in the way of the next.
        LabelPlacement labels(100, 100);
        for (const PixelBox& box : c.taken)
            labels.keepClear(box);
        for (const auto& [from, to] : c.lines)
            labels.keepClear(from, to);
        EXPECT_EQ(labels.place(c.candidates), c.placed);
    }
}

TEST(LabelPlacement, APlacedLabelIsKeptClearOf)
{
    LabelPlacement labels(100, 100);
    const PixelBox a{10, 10, 40, 20};
    // Overlaps a in columns 20 to 39 and rows 15 to 19, but ends five rows above c.
    const PixelBox b{20, 15, 50, 25};
    const PixelBox c{10, 30, 40, 40};
    const std::vector<PixelBox> candidates{a, b, c};
    EXPECT_EQ(labels.place(candidates), a);
    EXPECT_EQ(labels.place(std::vector<PixelBox>{b, c}), c);
    // Only b is left, clear or not.
    EXPECT_EQ(labels.place(std::vector<PixelBox>{b}), b);
}

} // namespace
