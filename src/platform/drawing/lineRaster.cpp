#include "lineRaster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

int64_t floorDiv(int64_t a, int64_t b) // b > 0
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t ceilDiv(int64_t a, int64_t b) // b > 0
{
    const int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// a * b / divisor as a whole quotient and a remainder, for a and b below 2^32: the product fits
// 64 unsigned bits.
struct Quotient {
    int64_t whole = 0;
    int64_t rest = 0; // in [0, divisor)
};

Quotient divideProduct(int64_t a, int64_t b, int64_t divisor)
{
    const uint64_t product = static_cast<uint64_t>(a) * static_cast<uint64_t>(b);
    const auto d = static_cast<uint64_t>(divisor);
    return {static_cast<int64_t>(product / d), static_cast<int64_t>(product % d)};
}

struct Axis {
    int64_t start = 0;
    int step = 1;       // +1 or -1
    int64_t extent = 0; // pixels of the surface along this axis

    // Offsets k for which start + step * k lies on the surface.
    std::pair<int64_t, int64_t> offsetsInside() const
    {
        if (step > 0)
            return {-start, extent - 1 - start};
        return {start - (extent - 1), start};
    }
};

// `count` pixels from `at`, `step` apart; four at a time, as the loop's own steps cost as much as
// the writes.
void writeRun(uint32_t* at, ptrdiff_t step, int64_t count, uint32_t pixel)
{
    const ptrdiff_t twoSteps = 2 * step;
    const ptrdiff_t threeSteps = 3 * step;
    const ptrdiff_t fourSteps = 4 * step;
    for (; count >= 4; count -= 4, at += fourSteps) {
        at[0] = pixel;
        at[step] = pixel;
        at[twoSteps] = pixel;
        at[threeSteps] = pixel;
    }
    for (; count > 0; --count, at += step)
        *at = pixel;
}

// A line's runs after its first: each q or q + 1 pixels `along` apart, then one step `across` to
// the next run; a run of q + 1 where the error at its start is below r.
struct Runs {
    ptrdiff_t along = 0;
    ptrdiff_t across = 0;
    int64_t q = 0; // at least the block the runs are written in
    int64_t r = 0;
    int64_t errorStep = 0;
};

// While more than q pixels are left, the run and the pixel after it are all on the line: the
// run's first q pixels are written a block at a time, the last block of them overlapping the one
// before where q is not a multiple of it, so that every run takes the same steps; then its last
// pixel, or the next run's first when it has only q, by one write. Which of the two is chosen by
// a mask, as a branch on it would be mispredicted on nearly every run of most slopes. Runs of up
// to four blocks are written without a loop, `Blocks` of them (0: as many as q needs). Leaves `at`
// on the first pixel of the run it stops in.
template <int Block, int Blocks>
void writeWholeRuns(const Runs& runs, uint32_t*& at, int64_t& left, int64_t& error, uint32_t pixel)
{
    static_assert((Block == 2 && Blocks == 2) || (Block == 4 && Blocks <= 4));
    const ptrdiff_t along = runs.along;
    const int64_t q = runs.q;
    const ptrdiff_t lastBlock = (q - Block) * along;
    const ptrdiff_t shortRunOn = (q - 1) * along + runs.across;
    const ptrdiff_t longRunsLast = q * along;
    const ptrdiff_t twoAlong = 2 * along;
    const ptrdiff_t threeAlong = 3 * along;
    const ptrdiff_t blockAlong = Block * along;
    const auto writeBlock = [along, twoAlong, threeAlong, pixel](uint32_t* block) {
        block[0] = pixel;
        block[along] = pixel;
        if constexpr (Block == 4) {
            block[twoAlong] = pixel;
            block[threeAlong] = pixel;
        }
    };
    while (left > q) {
        if constexpr (Blocks == 0) {
            const int64_t blocksBeforeLast = (q - 1) / Block;
            uint32_t* block = at;
            for (int64_t k = 0; k < blocksBeforeLast; ++k, block += blockAlong)
                writeBlock(block);
        } else {
            writeBlock(at);
            if constexpr (Blocks >= 3)
                writeBlock(at + blockAlong);
            if constexpr (Blocks >= 4)
                writeBlock(at + 2 * blockAlong);
        }
        writeBlock(at + lastBlock);
        const int64_t longer = (error - runs.r) >> 63; // all ones for a run of q + 1
        const ptrdiff_t next = shortRunOn + (along & longer);
        at[next + ((longRunsLast - next) & longer)] = pixel;
        at += next;
        left -= q - longer;
        error += (runs.errorStep & longer) - runs.r;
    }
}

} // namespace

namespace lineRaster {

// Each pixel of the walk is followed by its major step, or by the major and the minor one when
// the error reaches its limit. Where that happens on more than half the pixels, the walk is taken
// the other way round: the error counted down from the limit, the two steps swapped. Then every
// run between two minor steps is q or q + 1 pixels long, q = limit / errorStep (at least 2), and
// which one follows from the error at its start alone.
void walkRuns(uint32_t* pixels, Walk w, uint32_t pixel)
{
    if (2 * w.errorStep > w.errorLimit) {
        w.majorStep += w.minorStep;
        w.minorStep = -w.minorStep;
        w.error = w.errorLimit - 1 - w.error;
        w.errorStep = w.errorLimit - w.errorStep;
    }
    uint32_t* at = pixels + w.offset;
    const ptrdiff_t along = w.majorStep;
    int64_t left = w.count;
    // The first run ends where the error first reaches the limit, however far it starts from it.
    const int64_t firstRun = w.errorStep == 0 ? left : (w.errorLimit - w.error + w.errorStep - 1) / w.errorStep;
    if (firstRun >= left) {
        writeRun(at, along, left, pixel);
        return;
    }
    const Runs runs{along, w.majorStep + w.minorStep, w.errorLimit / w.errorStep, w.errorLimit % w.errorStep,
                    w.errorStep};
    writeRun(at, along, firstRun, pixel);
    at += (firstRun - 1) * along + runs.across;
    left -= firstRun;
    int64_t error = w.error + firstRun * w.errorStep - w.errorLimit; // below errorStep from here on
    if (runs.q < 4)
        writeWholeRuns<2, 2>(runs, at, left, error, pixel);
    else if (runs.q <= 8)
        writeWholeRuns<4, 2>(runs, at, left, error, pixel);
    else if (runs.q <= 12)
        writeWholeRuns<4, 3>(runs, at, left, error, pixel);
    else if (runs.q <= 16)
        writeWholeRuns<4, 4>(runs, at, left, error, pixel);
    else
        writeWholeRuns<4, 0>(runs, at, left, error, pixel);
    writeRun(at, along, left, pixel);
}

// The line's pixels from the first one on the surface to the last: its pixel i of n lies
// i steps along the major axis and floor((2 * span * i + n - 1) / (2 * n)) along the minor one.
void clippedLine(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t pixel, LinePattern pattern)
{
    // Both ends beyond one edge: no pixel between them is on the surface. Most lines of a map
    // zoomed in on part of a long trail are such.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= surface.width && x1 >= surface.width)
        || (y0 >= surface.height && y1 >= surface.height))
        return;
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const Axis xAxis{x0, dx < 0 ? -1 : 1, surface.width};
    const Axis yAxis{y0, dy < 0 ? -1 : 1, surface.height};
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Axis& major = xMajor ? xAxis : yAxis;
    const Axis& minor = xMajor ? yAxis : xAxis;
    // Both below 2^32, as the differences of two ints are.
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    const int64_t span = std::min(std::abs(dx), std::abs(dy));
    if (n == 0)
        return;

    const auto [majorLo, majorHi] = major.offsetsInside();
    const auto [minorLo, minorHi] = minor.offsetsInside();
    // The minor offsets of the line run from 0 to span.
    if (minorLo > span || minorHi < 0)
        return;
    int64_t first = std::max<int64_t>(0, majorLo);
    int64_t last = std::min<int64_t>(n - 1, majorHi);
    if (minorLo > 0) {
        // The first i at minor offset minorLo: ceil((2 n minorLo - (n - 1)) / (2 span)), with
        // n minorLo = whole span + rest.
        const Quotient q = divideProduct(n, minorLo, span);
        first = std::max(first, q.whole + ceilDiv(2 * q.rest - (n - 1), 2 * span));
    }
    if (minorHi < span) {
        // The last i before minor offset minorHi + 1: floor((2 n (minorHi + 1) - n) / (2 span)).
        const Quotient q = divideProduct(n, minorHi + 1, span);
        last = std::min(last, q.whole + floorDiv(2 * q.rest - n, 2 * span));
    }
    if (first > last)
        return;

    // Pixel first lies floor((2 span first + n - 1) / (2 n)) along the minor axis, with
    // span first = whole n + rest.
    const Quotient along = divideProduct(span, first, n);
    const int64_t numerator = 2 * along.rest + (n - 1);
    const int64_t majorAt = major.start + major.step * first;
    const int64_t minorAt = minor.start + minor.step * (along.whole + numerator / (2 * n));
    const int64_t x = xMajor ? majorAt : minorAt;
    const int64_t y = xMajor ? minorAt : majorAt;
    Walk w;
    w.offset = static_cast<ptrdiff_t>(y * surface.stride + x);
    w.majorStep = xMajor ? major.step : major.step * surface.stride;
    w.minorStep = xMajor ? minor.step * surface.stride : minor.step;
    w.count = last - first + 1;
    w.error = numerator % (2 * n);
    w.errorStep = 2 * span;
    w.errorLimit = 2 * n;
    if (pattern.off > 0)
        w.phase = static_cast<int>(first % (pattern.on + pattern.off));
    walkPattern(surface.pixels, w, pixel, pattern);
}

} // namespace lineRaster
