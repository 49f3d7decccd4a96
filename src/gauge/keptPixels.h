#pragma once

#include <cstdint>
#include <vector>

#include "bitmap.h"

// The pixels a drawing sets, kept as runs along rows, so that they can be set again in its colour
// without drawing it. Exact for what the canvas draws in one opaque colour: its pixels depend on
// the shapes alone, not on the colour or on what lies beneath.
class KeptPixels {
public:
    // The pixels that are not black on a bitmap filled black and drawn on in another colour.
    static KeptPixels litOn(const Bitmap& drawn);

    // Sets the kept pixels in the colour through the brush, which keeps that colour.
    void drawOn(Canvas& canvas, Color colour) const;

private:
    struct Run {
        int16_t y = 0;
        int16_t left = 0;
        int16_t right = 0; // one past the last pixel
    };
    std::vector<Run> runs_;
};
