#include "lineRaster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Products of two coordinate differences overflow 64 bits.
using Wide = __int128;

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

}  // namespace

namespace lineRaster {

// The line's pixels from the first one on the surface to the last: its pixel i of n lies
// i steps along the major axis and floor((2 * span * i + n - 1) / (2 * n)) along the minor one.
void clippedLine(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t pixel,
                 LinePattern pattern)
{
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const Axis xAxis{x0, dx < 0 ? -1 : 1, surface.width};
    const Axis yAxis{y0, dy < 0 ? -1 : 1, surface.height};
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Axis& major = xMajor ? xAxis : yAxis;
    const Axis& minor = xMajor ? yAxis : xAxis;
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const int64_t span = std::min(std::abs(dx), std::abs(dy));
    if (n == 0)
        return;

    const auto [majorLo, majorHi] = major.offsetsInside();
    const auto [minorLo, minorHi] = minor.offsetsInside();
    Wide first = std::max<Wide>(0, majorLo);
    Wide last = std::min<Wide>(n - 1, majorHi);
    const Wide twoN = Wide{2} * n;
    const Wide twoSpan = Wide{2} * span;
    if (span == 0) {
        if (minorLo > 0 || minorHi < 0)
            return;
    } else {
        first = std::max(first, ceilDiv(twoN * minorLo - (n - 1), twoSpan));
        last = std::min(last, floorDiv(twoN * (Wide{minorHi} + 1) - (n - 1) - 1, twoSpan));
    }
    if (first > last)
        return;

    const Wide numerator = twoSpan * first + (n - 1);
    const auto i = static_cast<int64_t>(first);
    const int64_t majorAt = major.start + major.step * i;
    const int64_t minorAt = minor.start + minor.step * static_cast<int64_t>(numerator / twoN);
    const int64_t x = xMajor ? majorAt : minorAt;
    const int64_t y = xMajor ? minorAt : majorAt;
    Walk w;
    w.offset = static_cast<ptrdiff_t>(y * surface.stride + x);
    w.majorStep = xMajor ? major.step : major.step * surface.stride;
    w.minorStep = xMajor ? minor.step * surface.stride : minor.step;
    w.count = static_cast<int64_t>(last) - i + 1;
    w.error = static_cast<int64_t>(numerator % twoN);
    w.errorStep = 2 * span;
    w.errorLimit = 2 * n;
    if (pattern.off > 0)
        w.phase = static_cast<int>(i % (pattern.on + pattern.off));
    walkPattern(surface.pixels, w, pixel, pattern);
}

}  // namespace lineRaster
