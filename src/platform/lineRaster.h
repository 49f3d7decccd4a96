#pragma once

#include <cstddef>
#include <cstdint>

// 32-bit pixels, row 0 first, rows `stride` pixels apart.
struct PixelSurface {
    uint32_t* pixels = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};

// Pixels counted from the start of each line: `on` drawn, then `off` left alone, repeating.
struct LinePattern {
    int on = 1;
    int off = 0;  // 0: solid
};

inline constexpr LinePattern solidLine{1, 0};
inline constexpr LinePattern dottedLine{3, 3};
inline constexpr LinePattern dashedLine{18, 6};

// A one-pixel Bresenham line from (x0, y0) towards (x1, y1), the end point left out. Exact ties
// stay on the start's side. Any int is accepted: the line is clipped to the surface first, giving
// exactly the pixels of the unclipped line that lie on it, at a cost bounded by the surface's size.
void rasterLine(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t pixel,
                LinePattern pattern);
