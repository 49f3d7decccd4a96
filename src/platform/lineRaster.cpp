/*
 * Draws a one-pixel line, solid or patterned, into a surface's pixels, leaving out the end point.
 * rasterLine splits the line into a major axis, stepped at every pixel, and a minor one, stepped
 * when an error term reaches its limit. If an end is off the surface, it solves for the first and
 * last pixels on it, so walk needs no bounds checks. Position, error and pattern phase are then
 * worked out for that first pixel, which keeps a clipped line on the pixels of the whole one.
 */
#include "platform/lineRaster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Products of two coordinate differences need up to 66 bits.
using Wide = __int128;

// Division truncates towards zero, so a negative inexact quotient comes out one too high: -7 / 2
// gives -3, and this returns -4.
Wide floorDiv(Wide a, Wide b)  // b > 0
{
    const Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide ceilDiv(Wide a, Wide b)  // b > 0
{
    const Wide q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

struct Axis {
    int64_t start = 0;
    int step = 1;  // +1 or -1
    int64_t extent = 0;  // pixels of the surface along this axis

    // Offsets k for which start + step * k lies on the surface.
    std::pair<int64_t, int64_t> offsetsInside() const
    {
        if (step > 0)
            return {-start, extent - 1 - start};
        return {start - (extent - 1), start};
    }
};

struct Walk {
    ptrdiff_t offset = 0;
    ptrdiff_t majorStep = 0;
    ptrdiff_t minorStep = 0;
    int64_t count = 0;
    int64_t error = 0;  // in [0, errorLimit)
    int64_t errorStep = 0;
    int64_t errorLimit = 0;
    int phase = 0;  // pattern position of the first pixel
};

template <bool Patterned>
void walk(uint32_t* pixels, Walk w, uint32_t pixel, LinePattern pattern)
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
        w.offset += w.majorStep;
        w.error += w.errorStep;
        // One subtraction is enough: errorStep is 2 * span, errorLimit is 2 * n, and span is at
        // most n.
        if (w.error >= w.errorLimit) {
            w.error -= w.errorLimit;
            w.offset += w.minorStep;
        }
    }
}

bool inside(int64_t v, int64_t extent) { return v >= 0 && v < extent; }

}  // namespace

void rasterLine(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t pixel,
                LinePattern pattern)
{
    if (surface.width <= 0 || surface.height <= 0 || pattern.on <= 0)
        return;
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const Axis xAxis{x0, dx < 0 ? -1 : 1, surface.width};
    const Axis yAxis{y0, dy < 0 ? -1 : 1, surface.height};
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Axis& major = xMajor ? xAxis : yAxis;
    const Axis& minor = xMajor ? yAxis : xAxis;
    // Pixel i of n: major = major.start + major.step * i,
    //               minor = minor.start + minor.step * floor((2 * span * i + n - 1) / (2 * n)).
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const int64_t span = std::min(std::abs(dx), std::abs(dy));
    if (n == 0)
        return;

    int64_t first = 0;
    int64_t last = n - 1;
    const bool wholeLineInside = inside(x0, surface.width) && inside(x1, surface.width) &&
                                 inside(y0, surface.height) && inside(y1, surface.height);
    if (!wholeLineInside) {
        Wide lo = 0;
        Wide hi = n - 1;
        const auto [majorLo, majorHi] = major.offsetsInside();
        lo = std::max<Wide>(lo, majorLo);
        hi = std::min<Wide>(hi, majorHi);
        const auto [minorLo, minorHi] = minor.offsetsInside();
        // With span 0 the divisions below would be by zero; the minor offset stays 0, so only that
        // must be in range.
        if (span == 0) {
            if (minorLo > 0 || minorHi < 0)
                return;
        } else {
            const Wide twoN = Wide{2} * n;
            const Wide twoSpan = Wide{2} * span;
            // Solves the floor formula above for i. From (-2, 0) to (6, 4) on a surface 5 wide and
            // 3 high, n is 8 and span 4: x allows 2 to 6, y allows 0 to floor(40 / 8) = 5, so
            // pixels 2 to 5 remain.
            lo = std::max(lo, ceilDiv(twoN * minorLo - (n - 1), twoSpan));
            hi = std::min(hi, floorDiv(twoN * (Wide{minorHi} + 1) - (n - 1) - 1, twoSpan));
        }
        if (lo > hi)
            return;
        first = static_cast<int64_t>(lo);
        last = static_cast<int64_t>(hi);
    }

    // In that example first is 2, so this is 16 + 7 = 23: minor offset 1, error 7.
    const Wide numerator = Wide{2} * span * first + (n - 1);
    const int64_t minorOffset = static_cast<int64_t>(numerator / (Wide{2} * n));
    const int64_t majorAt = major.start + major.step * first;
    const int64_t minorAt = minor.start + minor.step * minorOffset;
    const int64_t x = xMajor ? majorAt : minorAt;
    const int64_t y = xMajor ? minorAt : majorAt;

    Walk w;
    w.offset = static_cast<ptrdiff_t>(y * surface.stride + x);
    w.majorStep = xMajor ? major.step : major.step * surface.stride;
    w.minorStep = xMajor ? minor.step * surface.stride : minor.step;
    w.count = last - first + 1;
    w.error = static_cast<int64_t>(numerator % (Wide{2} * n));
    w.errorStep = 2 * span;
    w.errorLimit = 2 * n;
    if (pattern.off > 0) {
        // Counted from the unclipped start, so clipping does not shift the pattern: with 3 on and
        // 3 off, first 8 gives phase 2.
        w.phase = static_cast<int>(first % (pattern.on + pattern.off));
        walk<true>(surface.pixels, w, pixel, pattern);
    } else {
        walk<false>(surface.pixels, w, pixel, pattern);
    }
}
