#pragma once

#include <array>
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
    int off = 0; // 0: solid
};

inline constexpr LinePattern solidPattern{1, 0};
inline constexpr LinePattern dottedPattern{3, 3};
inline constexpr LinePattern dashedPattern{18, 6};

namespace lineRaster {

// The pixels a line steps through: `count` of them from `offset`, one major step each and a
// minor step whenever the error reaches its limit.
struct Walk {
    ptrdiff_t offset = 0;
    ptrdiff_t majorStep = 0;
    ptrdiff_t minorStep = 0;
    int64_t count = 0;
    int64_t error = 0; // in [0, errorLimit)
    int64_t errorStep = 0;
    int64_t errorLimit = 0;
    int phase = 0; // pattern position of the first pixel
};

template <bool Patterned> inline void walk(uint32_t* pixels, Walk w, uint32_t pixel, LinePattern pattern)
{
    const int period = pattern.on + pattern.off;
    for (int64_t k = 0; k < w.count; ++k) {
        if constexpr (Patterned) {
            if (w.phase < pattern.on)
                pixels[w.offset] = pixel;
            if (++w.phase == period)
                w.phase = 0;
        } else {
            pixels[w.offset] = pixel;
        }
        // Selects rather than a branch: on short lines of any slope the minor step is taken
        // too irregularly to predict.
        w.error += w.errorStep;
        const bool minor = w.error >= w.errorLimit;
        w.offset += w.majorStep + (minor ? w.minorStep : 0);
        w.error -= minor ? w.errorLimit : 0;
    }
}

// A solid line this long is written a run of pixels at a time; a shorter one costs less pixel by
// pixel than working out its runs.
inline constexpr int64_t runsFrom = 32;

// The same pixels as the solid walk, the line taken as runs along its more frequent step: a few
// steps a run instead of a few a pixel.
void walkRuns(uint32_t* pixels, Walk w, uint32_t pixel);

inline void walkPattern(uint32_t* pixels, const Walk& w, uint32_t pixel, LinePattern pattern)
{
    if (pattern.off > 0)
        walk<true>(pixels, w, pixel, pattern);
    else if (w.count >= runsFrom)
        walkRuns(pixels, w, pixel);
    else
        walk<false>(pixels, w, pixel, pattern);
}

// A line with an end off the surface: only its pixels that lie on it.
void clippedLine(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t pixel, LinePattern pattern);

} // namespace lineRaster

// A one-pixel Bresenham line from (x0, y0) towards (x1, y1), the end point left out. Exact ties
// stay on the start's side. Any int is accepted: the line is clipped to the surface first, giving
// exactly the pixels of the unclipped line that lie on it, at a cost bounded by the surface's size.
// Inline, because a long trail is many lines of a few pixels each, where the call would cost as
// much as the line.
inline void rasterLine(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t pixel, LinePattern pattern)
{
    if (pattern.on <= 0 || surface.width <= 0 || surface.height <= 0)
        return;
    const auto onSurface = [](int v, int extent) { return static_cast<unsigned>(v) < static_cast<unsigned>(extent); };
    if (!onSurface(x0, surface.width) || !onSurface(x1, surface.width) || !onSurface(y0, surface.height)
        || !onSurface(y1, surface.height)) {
        lineRaster::clippedLine(surface, x0, y0, x1, y1, pixel, pattern);
        return;
    }
    // Both ends on the surface: every pixel is, and the differences fit an int.
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const ptrdiff_t sx = dx < 0 ? -1 : 1;
    const ptrdiff_t sy = dy < 0 ? -surface.stride : surface.stride;
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int n = xMajor ? adx : ady;
    if (n == 0)
        return;
    lineRaster::Walk w;
    w.offset = y0 * surface.stride + x0;
    w.majorStep = xMajor ? sx : sy;
    w.minorStep = xMajor ? sy : sx;
    w.count = n;
    w.error = n - 1;
    w.errorStep = 2 * int64_t{xMajor ? ady : adx};
    w.errorLimit = 2 * int64_t{n};
    lineRaster::walkPattern(surface.pixels, w, pixel, pattern);
}

namespace lineRaster {

// Lines that reach at most this far along each axis are short: most of a long trail's are.
inline constexpr int shortReach = 4;

// Where pixels 1 to shortReach - 1 of a short line lie from its first pixel, for each step
// (dx, dy) within reach: those past the line's last pixel repeat it, so that every short line is
// written with the same steps.
struct ShortLinePixels {
    std::array<int8_t, shortReach - 1> x{};
    std::array<int8_t, shortReach - 1> y{};
};

inline constexpr int shortSide = 2 * shortReach + 1;
inline constexpr size_t shortSteps = shortSide * shortSide;

constexpr size_t shortIndex(int dx, int dy)
{
    return static_cast<size_t>((dy + shortReach) * shortSide + dx + shortReach);
}

// Pixel i of a line n pixels long lies i along its major axis and
// floor((2 * span * i + n - 1) / (2 * n)) along its minor one, as the walk has it.
inline constexpr std::array<ShortLinePixels, shortSteps> shortLinePixels = [] {
    std::array<ShortLinePixels, shortSteps> table{};
    for (int dy = -shortReach; dy <= shortReach; ++dy) {
        for (int dx = -shortReach; dx <= shortReach; ++dx) {
            const int adx = dx < 0 ? -dx : dx;
            const int ady = dy < 0 ? -dy : dy;
            const int n = adx > ady ? adx : ady;
            const int span = adx > ady ? ady : adx;
            ShortLinePixels& pixels = table[shortIndex(dx, dy)];
            for (int k = 1; k < shortReach && n > 0; ++k) {
                const int i = k < n ? k : n - 1;
                const int major = i;
                const int minor = (2 * span * i + n - 1) / (2 * n);
                const int x = adx >= ady ? major : minor;
                const int y = adx >= ady ? minor : major;
                pixels.x[static_cast<size_t>(k - 1)] = static_cast<int8_t>(dx < 0 ? -x : x);
                pixels.y[static_cast<size_t>(k - 1)] = static_cast<int8_t>(dy < 0 ? -y : y);
            }
        }
    }
    return table;
}();

} // namespace lineRaster

// Thin solid lines on one surface, as rasterLine draws them: a short line with both ends on the
// surface takes a few writes through a table of its pixels' offsets, worked out for the surface
// when the first such line comes.
class SolidLines {
public:
    SolidLines(const PixelSurface& surface, uint32_t pixel)
        : surface_(surface)
        , pixel_(pixel)
    {
    }

    void setPixel(uint32_t pixel) { pixel_ = pixel; }

    void draw(int x0, int y0, int x1, int y1)
    {
        const auto width = static_cast<unsigned>(surface_.width);
        const auto height = static_cast<unsigned>(surface_.height);
        // Not short-circuited, so that no branch stands in the way of the common case.
        const bool onSurface = (static_cast<unsigned>(x0) < width) & (static_cast<unsigned>(x1) < width)
            & (static_cast<unsigned>(y0) < height) & (static_cast<unsigned>(y1) < height);
        // Exact when both ends are on the surface.
        const int dx = static_cast<int>(static_cast<unsigned>(x1) - static_cast<unsigned>(x0));
        const int dy = static_cast<int>(static_cast<unsigned>(y1) - static_cast<unsigned>(y0));
        constexpr unsigned side = 2 * lineRaster::shortReach;
        const bool isShort = (static_cast<unsigned>(dx + lineRaster::shortReach) <= side)
            & (static_cast<unsigned>(dy + lineRaster::shortReach) <= side);
        if (!(onSurface & isShort)) {
            rasterLine(surface_, x0, y0, x1, y1, pixel_, solidPattern);
            return;
        }
        if ((dx | dy) == 0) // no pixel, as the end is left out
            return;
        if (!offsetsMade_)
            makeOffsets();
        // Copied, as any pixel written might be the member for all the compiler knows.
        const uint32_t pixel = pixel_;
        uint32_t* const first = surface_.pixels + y0 * surface_.stride + x0;
        const ShortOffsets& rest = offsets_[lineRaster::shortIndex(dx, dy)];
        static_assert(std::tuple_size_v<ShortOffsets> == 3);
        first[0] = pixel;
        first[rest[0]] = pixel;
        first[rest[1]] = pixel;
        first[rest[2]] = pixel;
    }

private:
    void makeOffsets()
    {
        for (size_t i = 0; i < offsets_.size(); ++i) {
            const lineRaster::ShortLinePixels& pixels = lineRaster::shortLinePixels[i];
            for (size_t k = 0; k < offsets_[i].size(); ++k)
                offsets_[i][k] = pixels.y[k] * surface_.stride + pixels.x[k];
        }
        offsetsMade_ = true;
    }

    using ShortOffsets = std::array<ptrdiff_t, lineRaster::shortReach - 1>;

    // A copy, so that the pixels written cannot make the compiler read it again.
    const PixelSurface surface_;
    uint32_t pixel_;
    bool offsetsMade_ = false;
    std::array<ShortOffsets, lineRaster::shortSteps> offsets_;
};
