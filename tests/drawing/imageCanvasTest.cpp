/*
 * Draws on small images through ImageCanvas and Bitmap and compares the result, pixel by pixel,
 * with what the tests work out for themselves. Helpers turn an image into sets of pixels by
 * colour, bounds or rows of text. Lines are held against two models, a walked Bresenham loop and a
 * direct formula for lines too long to walk, and the two are checked against each other where both
 * can run. Later tests cover shapes, text, copying, the order of mixed drawing and the resizing of
 * bitmaps.
 */
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bitmap.h"
#include "canvasFont.h"
#include "imageCanvas.h"

namespace {

using Pixel = std::pair<int, int>; // x, y

// These are alpha, red, green, blue, as QImage::pixel returns them, not the blue-green-red order
// of the canvas colours. The alpha must be FF, since a Format_RGB32 image reports its pixels as
// opaque.
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb blue = 0xFF0000FF;

// A new QImage has uninitialised pixels, so it must be filled before anything is compared.
QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(white);
    return image;
}

// Matches the exact colour only, so a blended or smoothed pixel is left out. A set compares equal
// whatever order the pixels were drawn in.
std::set<Pixel> pixelsOf(const QImage& image, QRgb colour)
{
    std::set<Pixel> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found.insert({x, y});
    return found;
}

// Catches every pixel that has changed from the background, including one in a colour the test did
// not expect.
std::set<Pixel> pixelsNot(const QImage& image, QRgb colour)
{
    std::set<Pixel> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                found.insert({x, y});
    return found;
}

// Left, top, right, bottom of the pixels, right and bottom outside.
std::vector<int> boundsOf(const std::set<Pixel>& pixels)
{
    // An empty vector equals no list of four bounds, so a shape that drew nothing fails the
    // comparison instead of passing with odd limits.
    if (pixels.empty())
        return {};
    std::vector<int> b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& [x, y] : pixels) {
        b[0] = std::min(b[0], x);
        b[1] = std::min(b[1], y);
        // Adding one puts the limit outside, as for the canvas's rectangles: the single pixel (4,
        // 7) gives 4, 7, 5, 8.
        b[2] = std::max(b[2], x + 1);
        b[3] = std::max(b[3], y + 1);
    }
    return b;
}

// Image rows as text, one character per pixel, for readable comparisons of small shapes.
std::vector<std::string> picture(const QImage& image, const std::vector<std::pair<QRgb, char>>& key)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // A colour missing from the key stays a question mark, so it shows up as a difference
            // in the row.
            char c = '?';
            for (const auto& [colour, symbol] : key)
                if (image.pixel(x, y) == colour)
                    c = symbol;
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

// A line seen along its longer axis, the major one, on which it moves one pixel at every step. The
// distances are 64-bit because INT_MIN to INT_MAX is 2^32 - 1 apart, more than an int holds.
struct LineAxes {
    bool xMajor;
    int64_t n;    // pixels of the whole line
    int64_t span; // steps along the minor axis
    int64_t majorStart, minorStart;
    int majorStep, minorStep;
};

LineAxes axesOf(int x0, int y0, int x1, int y1)
{
    // Widened before the subtraction, which could overflow in int.
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    // An exact diagonal counts as x major. The choice does not matter there: n equals span, so
    // both coordinates move at every step.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    return {xMajor,
            std::max(std::abs(dx), std::abs(dy)),
            std::min(std::abs(dx), std::abs(dy)),
            xMajor ? x0 : y0,
            xMajor ? y0 : x0,
            xMajor ? sx : sy,
            xMajor ? sy : sx};
}

// The textbook Bresenham loop over the whole line, end point left out, keeping what lies inside.
std::set<Pixel> walkedLine(int x0, int y0, int x1, int y1, int width, int height)
{
    // Time grows with the length of the line, not with the image, so this model only suits lines
    // of moderate length.
    const LineAxes a = axesOf(x0, y0, x1, y1);
    std::set<Pixel> pixels;
    int64_t major = a.majorStart;
    int64_t minor = a.minorStart;
    // A step is taken only when this is above zero, so a tie stays put. For (0,0)-(4,2), n is 4
    // and span 2: it starts at 0, so pixel 1 keeps y 0; it is then 4, so pixel 2 moves to y 1;
    // back at 0, pixel 3 stays there.
    int64_t decision = 2 * a.span - a.n;
    for (int64_t i = 0; i < a.n; ++i) {
        const int64_t x = a.xMajor ? major : minor;
        const int64_t y = a.xMajor ? minor : major;
        // Clipping only drops pixels. The decision value still runs from the true start, so the
        // part inside the image keeps the pattern of the whole line.
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        if (decision > 0) {
            minor += a.minorStep;
            decision -= 2 * a.n;
        }
        decision += 2 * a.span;
        major += a.majorStep;
    }
    return pixels;
}

// The same pixels for lines too long to walk: pixel i of the line sits i * span / n along the minor
// axis, halves rounded towards the start. One candidate per major coordinate of the image.
std::set<Pixel> definedLine(int x0, int y0, int x1, int y1, int width, int height)
{
    // Work here depends on the image's size and not on the line's length, so lines across the
    // whole int range are cheap.
    const LineAxes a = axesOf(x0, y0, x1, y1);
    std::set<Pixel> pixels;
    const int64_t majorExtent = a.xMajor ? width : height;
    for (int64_t c = 0; c < majorExtent; ++c) {
        // The number of steps from the start to this coordinate: for a line running left from x
        // 12, column 9 is pixel 3. It is negative for coordinates before the start.
        const int64_t i = (c - a.majorStart) * a.majorStep;
        // Leaves out the end point, which would be pixel n. A line of no length has n = 0 and is
        // always skipped here, which keeps the divisions below from dividing by zero.
        if (i < 0 || i >= a.n)
            continue;
        // (2 i span + n - 1) / (2 n), with i span = whole n + rest; i and span are below 2^32.
        const uint64_t product = static_cast<uint64_t>(i) * static_cast<uint64_t>(a.span);
        // The product can pass the largest int64_t but stays below 2^64, so it is divided
        // unsigned. Doubling it first, as the plain formula does, could overflow.
        const auto whole = static_cast<int64_t>(product / static_cast<uint64_t>(a.n));
        const auto rest = static_cast<int64_t>(product % static_cast<uint64_t>(a.n));
        // Rounds the remaining fraction, a half going down. With n = 4 and span = 2, pixel 1 has
        // whole 0 and rest 2, giving 0 + 7 / 8 = 0, and pixel 2 has whole 1 and rest 0, giving 1 +
        // 3 / 8 = 1, the same as the walked loop.
        const int64_t steps = whole + (2 * rest + a.n - 1) / (2 * a.n);
        const int64_t minor = a.minorStart + a.minorStep * steps;
        const int64_t x = a.xMajor ? c : minor;
        const int64_t y = a.xMajor ? minor : c;
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return pixels;
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

std::string describe(const LineCase& c)
{
    return std::string(c.name) + " (" + std::to_string(c.x0) + "," + std::to_string(c.y0) + ")-(" + std::to_string(c.x1)
        + "," + std::to_string(c.y1) + ")";
}

// Draws one line on a fresh canvas with the pen's starting width and colour, ends the painting
// before the image is read, and returns whatever is no longer white.
std::set<Pixel> drawThinLine(int width, int height, const LineCase& c, PenStyle style)
{
    QImage image = blankImage(width, height);
    ImageCanvas canvas(image);
    canvas.setPenStyle(style);
    canvas.moveTo(c.x0, c.y0);
    canvas.lineTo(c.x1, c.y1);
    canvas.endPainting();
    return pixelsNot(image, white);
}

TEST(ImageCanvasLine, LeavesOutTheEndPointInEveryDirection)
{
    const LineCase cases[] = {
        {"right", 2, 5, 12, 5},
        {"left", 12, 5, 2, 5},
        {"down", 6, 1, 6, 13},
        {"up", 6, 13, 6, 1},
        {"diagonal down-right", 1, 1, 9, 9},
        {"diagonal up-left", 9, 9, 1, 1},
        {"diagonal down-left", 12, 2, 4, 10},
        {"diagonal up-right", 4, 10, 12, 2},
        {"shallow right", 0, 3, 13, 7},
        {"shallow left", 13, 7, 0, 3},
        {"steep down", 3, 0, 7, 13},
        {"steep up", 7, 13, 3, 0},
        {"single pixel", 4, 4, 5, 5},
        {"zero length", 4, 4, 4, 4},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const std::set<Pixel> drawn = drawThinLine(14, 14, c, PenStyle::Solid);
        EXPECT_EQ(drawn, walkedLine(c.x0, c.y0, c.x1, c.y1, 14, 14));
        EXPECT_FALSE(drawn.contains({c.x1, c.y1}));
        // The line has one pixel for each step of the longer axis: (4,4)-(5,5) has one, the start,
        // and the line of zero length has none.
        const int length = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
        EXPECT_EQ(drawn.size(), static_cast<size_t>(length));
    }
}

// Lines of every slope drawn a run of pixels at a time, from inside the image and from off it,
// both ways: the pixels of the textbook loop.
TEST(ImageCanvasLine, EverySlopeGivesTheTextbookPixels)
{
    constexpr int size = 100;
    // The edge of a square from 5 to 95, 360 points with each corner once. Seen from its centre,
    // (50, 50), the longer distance is 45 and the shorter takes every value up to 45, to either
    // side.
    std::vector<Pixel> ring;
    for (int k = -45; k < 45; ++k) {
        ring.push_back({50 + k, 5});
        ring.push_back({95, 50 + k});
        ring.push_back({50 - k, 95});
        ring.push_back({5, 50 - k});
    }
    for (const Pixel& from : {Pixel{50, 50}, Pixel{47, 53}, Pixel{-37, 22}, Pixel{61, 140}}) {
        for (const Pixel& to : ring) {
            // The way back is not a repeat: ties are rounded towards the start, so the two
            // directions can differ in their pixels.
            for (const LineCase c : {LineCase{"out", from.first, from.second, to.first, to.second},
                                     LineCase{"in", to.first, to.second, from.first, from.second}}) {
                SCOPED_TRACE(describe(c));
                ASSERT_EQ(drawThinLine(size, size, c, PenStyle::Solid), walkedLine(c.x0, c.y0, c.x1, c.y1, size, size));
            }
        }
    }
}

// Long lines are written a run of pixels at a time: every run length, the first run longer or
// shorter than the rest, lines whose runs are cut where they leave the image, and both ways round
// where the minor steps outnumber the major-only ones.
TEST(ImageCanvasLine, EveryRunLengthGivesTheTextbookPixels)
{
    constexpr int margin = 4;
    for (const int n : {31, 32, 33, 47, 200}) {
        const int size = n + 2 * margin;
        // At n = 200 only every seventh span is taken, to keep the number of lines down. The
        // steepest two, n - 1 and n, are added by hand because steps of seven stop at 196.
        std::vector<int> spans;
        for (int span = 0; span <= n; span += n > 50 ? 7 : 1)
            spans.push_back(span);
        spans.insert(spans.end(), {n - 1, n});
        for (const int span : spans) {
            // The three bits choose the major axis, its sign and the minor sign. Direction 6, for
            // example, is y major and runs up and to the left.
            for (const int direction : {0, 1, 2, 3, 4, 5, 6, 7}) {
                const bool xMajor = direction & 1;
                const int majorSign = direction & 2 ? -1 : 1;
                const int minorSign = direction & 4 ? -1 : 1;
                // From inside the image, then from beyond its edge, so that a run is cut.
                for (const int majorStart : {margin, -margin - 3}) {
                    // A negative direction starts from the mirrored place at the far side. Start
                    // -7 puts the first seven steps off the image on either side, and the line
                    // ends inside it in both cases.
                    const int major0 = majorSign > 0 ? majorStart : size - 1 - majorStart;
                    // The margin leaves room for the largest span, n, so the minor coordinate
                    // never leaves the image and only the major axis is cut.
                    const int minor0 = minorSign > 0 ? margin : size - 1 - margin;
                    const int major1 = major0 + majorSign * n;
                    const int minor1 = minor0 + minorSign * span;
                    const LineCase c = xMajor ? LineCase{"x major", major0, minor0, major1, minor1}
                                              : LineCase{"y major", minor0, major0, minor1, major1};
                    SCOPED_TRACE(describe(c));
                    ASSERT_EQ(drawThinLine(size, size, c, PenStyle::Solid),
                              walkedLine(c.x0, c.y0, c.x1, c.y1, size, size));
                }
            }
        }
    }
}

TEST(ImageCanvasLine, TiesStayOnTheStartsSide)
{
    // The pixels are written out by hand, independent of both line models. Pixel 1 of the half
    // slope sits at y 0.5 and stays at 0; reversed, it sits at 1.5 and stays at 2, on the start's
    // side each time. The last two lines have no ties and check plain rounding, such as 0.8 to 1.
    const struct {
        LineCase line;
        std::set<Pixel> pixels;
    } cases[] = {
        {{"half slope", 0, 0, 4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{"half slope reversed", 4, 2, 0, 0}, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {{"two fifths", 0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{"steep third", 0, 0, 1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.line));
        EXPECT_EQ(drawThinLine(8, 8, c.line, PenStyle::Solid), c.pixels);
    }
}

TEST(ImageCanvasLine, DottedPenIsThreeOnThreeOffFromEachLineToStart)
{
    QImage image = blankImage(16, 16);
    ImageCanvas canvas(image);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.moveTo(0, 0);
    canvas.lineTo(14, 0);
    canvas.lineTo(14, 10); // starts its own pattern at (14, 0)
    canvas.moveTo(-4, 5);  // pattern counted from the unclipped start
    canvas.lineTo(10, 5);
    canvas.endPainting();
    // The third line counts from x -4: pixels 0 to 5 of it take x -4 to 1, three on and three off,
    // so the first dots inside are 2, 3 and 4. After the gap at 5 to 7 come 8 and 9, and 10 is the
    // end point.
    const std::set<Pixel> expected = {
        {0, 0},  {1, 0},  {2, 0},  {6, 0},  {7, 0}, {8, 0}, {12, 0}, {13, 0}, {14, 0}, {14, 1},
        {14, 2}, {14, 6}, {14, 7}, {14, 8}, {2, 5}, {3, 5}, {4, 5},  {8, 5},  {9, 5},
    };
    EXPECT_EQ(pixelsNot(image, white), expected);
}

TEST(ImageCanvasLine, ClipsAnyCoordinateToTheExactPixelsInside)
{
    constexpr int width = 16;
    constexpr int height = 11;
    // The cases reach coordinates whose differences do not fit an int, cross edges and corners,
    // and miss the image altogether.
    const LineCase cases[] = {
        {"crossing shallow", -40, -3, 60, 14},
        {"crossing steep", 20, -30, -5, 40},
        {"through a corner", -5, 5, 5, -5},
        {"starting inside", 8, 5, 300, 100},
        {"ending inside", -300, -100, 8, 5},
        {"along the top edge", -100, 0, 100, 0},
        {"along the right edge", 15, 100, 15, -100},
        {"16-bit extremes", -32768, -32768, 32767, 32767},
        {"16-bit steep", 3, -32768, 9, 32767},
        {"whole int range diagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {"whole int range shallow", INT_MIN, 2, INT_MAX, 9},
        {"whole int range steep", 5, INT_MAX, 12, INT_MIN},
        {"far off, ending inside", INT_MAX, INT_MAX, 3, 4},
        {"outside, above", -10, -1, 30, -1},
        {"outside, beyond a corner", 17, 30, 40, 5},
        {"outside, far away", INT_MIN, INT_MAX, INT_MIN + 5, INT_MIN},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const std::set<Pixel> expected = definedLine(c.x0, c.y0, c.x1, c.y1, width, height);
        // Up to a million steps the loop is quick enough to confirm the formula. The lines across
        // the int range would need thousands of millions of steps and rest on the formula alone.
        if (axesOf(c.x0, c.y0, c.x1, c.y1).n <= 1'000'000) {
            ASSERT_EQ(expected, walkedLine(c.x0, c.y0, c.x1, c.y1, width, height));
        }
        EXPECT_EQ(drawThinLine(width, height, c, PenStyle::Solid), expected);
    }
}

TEST(ImageCanvasLine, WidePensAreCentredWithFlatEnds)
{
    QImage image = blankImage(12, 12);
    ImageCanvas canvas(image);
    canvas.setPenWidth(3);
    canvas.moveTo(5, 2);
    canvas.lineTo(5, 9);
    // Three columns, 4 to 6, around x 5, and rows 2 to 8: the ends are cut flat, and the end row 9
    // is left out as it is for a thin line.
    EXPECT_EQ(boundsOf(pixelsOf(image, black)), (std::vector<int>{4, 2, 7, 9}));

    // Filling the image directly resets the pixels only. The canvas goes on drawing on the same
    // image and keeps its settings.
    image.fill(white);
    canvas.setPenWidth(2);
    canvas.moveTo(1, 6);
    canvas.lineTo(10, 6);
    // An even width has no middle row, and the extra one goes above: a line at y 6 covers rows 5
    // and 6.
    EXPECT_EQ(boundsOf(pixelsOf(image, black)), (std::vector<int>{1, 5, 10, 7}));

    image.fill(white);
    canvas.setPenWidth(3);
    canvas.moveTo(INT_MIN, 6);
    canvas.lineTo(INT_MAX, 6);
    EXPECT_EQ(boundsOf(pixelsOf(image, black)), (std::vector<int>{0, 5, 12, 8}));
    // Three rows across all 12 columns, with no gaps.
    EXPECT_EQ(pixelsOf(image, black).size(), 36u);
}

// Corners as the canvas takes them, with right and bottom just outside the shape.
struct Box {
    int left, top, right, bottom;
};

TEST(ImageCanvasShapes, RightAndBottomLieOutside)
{
    const Box boxes[] = {{2, 3, 9, 7}, {0, 0, 4, 4}, {5, 1, 11, 10}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + ","
                     + std::to_string(b.bottom));
        const std::vector<int> expected{b.left, b.top, b.right, b.bottom};
        QImage image = blankImage(12, 12);
        ImageCanvas canvas(image);
        canvas.setBrushColor(clRed);

        canvas.rectangle(b.left, b.top, b.right, b.bottom);
        EXPECT_EQ(boundsOf(pixelsNot(image, white)), expected) << "Rectangle";
        // The one-pixel outline takes the border from the fill: for the box 0, 0, 4, 4 the red
        // runs from 1, 1 to 3, 3.
        EXPECT_EQ(boundsOf(pixelsOf(image, red)), (std::vector<int>{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}))
            << "Rectangle fill inside its outline";

        image.fill(white);
        canvas.ellipse(b.left, b.top, b.right, b.bottom);
        EXPECT_EQ(boundsOf(pixelsNot(image, white)), expected) << "Ellipse";
        EXPECT_FALSE(pixelsOf(image, red).empty()) << "Ellipse filled";

        image.fill(white);
        canvas.fillRect(b.left, b.top, b.right, b.bottom);
        // The count equals the full area, which bounds alone would not show, since they say
        // nothing of holes.
        EXPECT_EQ(pixelsNot(image, white).size(), static_cast<size_t>((b.right - b.left) * (b.bottom - b.top)));
        EXPECT_EQ(boundsOf(pixelsOf(image, red)), expected) << "fillRect";

        image.fill(white);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.rectangle(b.left, b.top, b.right, b.bottom);
        canvas.ellipse(b.left, b.top, b.right, b.bottom);
        EXPECT_TRUE(pixelsOf(image, red).empty()) << "a clear brush fills nothing";
    }
}

TEST(ImageCanvasShapes, FillRectSetsExactlyItsClippedPixelsAtAnyWidth)
{
    constexpr int width = 1000;
    constexpr int height = 7;
    // Whole rows and part rows, wider and narrower than the filled block memcpy copies, clipped.
    const Box boxes[] = {{0, 0, width, height},   {0, 2, width, 5},      {3, 1, 997, 6},     {0, 2, 600, 3},
                         {999, 6, width, height}, {513, 0, 514, height}, {-50, -3, 1200, 20}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + ","
                     + std::to_string(b.bottom));
        QImage image = blankImage(width, height);
        ImageCanvas canvas(image);
        canvas.setBrushColor(clRed);
        canvas.fillRect(b.left, b.top, b.right, b.bottom);
        canvas.endPainting();
        // Built one pixel at a time with its own clipping. The whole image is compared, so a pixel
        // written outside the box fails the test as surely as one left out.
        QImage expected = blankImage(width, height);
        for (int y = std::max(b.top, 0); y < std::min(b.bottom, height); ++y)
            for (int x = std::max(b.left, 0); x < std::min(b.right, width); ++x)
                expected.setPixel(x, y, red);
        EXPECT_TRUE(image == expected);
    }
}

TEST(ImageCanvasShapes, HugeCoordinatesAreSafe)
{
    QImage image = blankImage(10, 8);
    ImageCanvas canvas(image);
    canvas.setBrushColor(clRed);
    canvas.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(pixelsOf(image, red).size(), 80u) << "outline outside, fill everywhere";
    canvas.setBrushColor(clBlue);
    canvas.fillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(pixelsOf(image, blue).size(), 80u);
    // These shapes lie at the limits of int, where adding a size or a text width to a coordinate
    // would overflow if it were done in int.
    canvas.fillRect(INT_MAX - 1, 0, INT_MAX, 5);
    canvas.rectangle(INT_MAX - 5, INT_MIN, INT_MAX, INT_MIN + 5);
    canvas.ellipse(INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 5);
    canvas.textOut(INT_MAX, INT_MAX, "N");
    canvas.textOut(INT_MIN, 0, "N");
    EXPECT_EQ(pixelsOf(image, blue).size(), 80u) << "shapes entirely outside draw nothing";
}

TEST(ImageCanvasShapes, SmallTrianglesAreFilledInsideTheirOutline)
{
    const struct {
        const char* name;
        std::vector<CanvasPoint> points;
        std::vector<std::string> picture; // b outline, r fill
    } cases[] = {
        {"heading indicator index mark",
         {{7, 10}, {5, 4}, {9, 4}},
         {"............", "............", "............", "............", ".....bbbbb..", ".....brrrb..",
          "......brb...", "......brb...", "......brb...", ".......b....", ".......b....", "............"}},
        {"flat sliver",
         {{2, 4}, {10, 2}, {6, 1}},
         {"............", "......bb....", "....bbrrbbb.", "...brbbbb...", "..bbb.......", "............"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected picture sets the size of the image, so rows and characters match its pixels
        // one to one.
        const int width = static_cast<int>(c.picture[0].size());
        const int height = static_cast<int>(c.picture.size());
        QImage image = blankImage(width, height);
        ImageCanvas canvas(image);
        canvas.setPenColor(clBlue);
        canvas.setBrushColor(clRed);
        canvas.polygon(c.points);
        EXPECT_EQ(picture(image, {{white, '.'}, {blue, 'b'}, {red, 'r'}}), c.picture);

        image.fill(white);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.polygon(c.points);
        std::set<Pixel> outline;
        // Every edge leaves out its end point, which the next edge draws as its start. The
        // remainder leads the last corner back to the first, so the outline closes without a gap.
        for (size_t i = 0; i < c.points.size(); ++i) {
            const CanvasPoint a = c.points[i];
            const CanvasPoint b = c.points[(i + 1) % c.points.size()];
            outline.merge(walkedLine(a.x, a.y, b.x, b.y, width, height));
        }
        EXPECT_EQ(pixelsNot(image, white), outline) << "a clear brush leaves the outline only";
    }
}

TEST(ImageCanvasShapes, BlendedPolygonsLayTheirColourOnceWhereverTheyOverlap)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(black);
    ImageCanvas canvas(image);
    // Red on the left and black on the right give the blend two backgrounds to work on.
    canvas.setBrushColor(clRed);
    canvas.fillRect(0, 0, 6, 8);
    const QImage under = image.copy();
    // Two squares the same way round, overlapping, with their right and bottom outside as a
    // rectangle's are; and one wholly off the image, far out.
    const std::vector<std::vector<PathPoint>> squares{{{1, 1}, {9, 1}, {9, 6}, {1, 6}},
                                                      {{4, 2}, {11, 2}, {11, 7}, {4, 7}},
                                                      {{1 << 29, 0}, {(1 << 29) + 5, 0}, {(1 << 29) + 5, 5}}};
    canvas.setBrushColor(clWhite);
    canvas.blendPolygons(squares, 64);
    // At strength 64 white lifts a channel of 0 to 64 and leaves 255 as it is. Laid twice over
    // black it would give 64 + 191 * 64 / 255 = 111, so a second layer in the overlap is easy to
    // tell.
    const auto blended = [](int channel) { return channel + (255 - channel) * 64 / 255; };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inFirst = x >= 1 && x < 9 && y >= 1 && y < 6;
            const bool inSecond = x >= 4 && x < 11 && y >= 2 && y < 7;
            const QColor was = under.pixelColor(x, y);
            const QColor is = image.pixelColor(x, y);
            const QColor expected
                = inFirst || inSecond ? QColor(blended(was.red()), blended(was.green()), blended(was.blue())) : was;
            // The allowance of 3 over the three channels leaves room for rounding, one for each.
            EXPECT_LE(std::abs(is.red() - expected.red()) + std::abs(is.green() - expected.green())
                          + std::abs(is.blue() - expected.blue()),
                      3)
                << "pixel (" << x << ", " << y << ")";
        }

    // Corners far beyond the image, as a band's are on a map zoomed in on it, cover all of it.
    image.fill(black);
    canvas.blendPolygons(
        std::vector<std::vector<PathPoint>>{
            {{-(1 << 30), -(1 << 30)}, {1 << 30, -(1 << 30)}, {1 << 30, 1 << 30}, {-(1 << 30), 1 << 30}}},
        64);
    EXPECT_EQ(pixelsOf(image, QColor(64, 64, 64).rgb()).size(), 96u);
}

TEST(ImageCanvasShapes, PolylineLeavesOutItsLastPointAndKeepsThePenPosition)
{
    const CanvasPoint points[] = {{1, 1}, {6, 1}, {6, 5}};
    QImage image = blankImage(8, 8);
    ImageCanvas canvas(image);
    canvas.moveTo(3, 7);
    canvas.polyline(points);
    // The corner (6, 1) is left out by the first segment and drawn as the start of the second; (6,
    // 5) ends the last segment and stays blank.
    std::set<Pixel> expected = walkedLine(1, 1, 6, 1, 8, 8);
    expected.merge(walkedLine(6, 1, 6, 5, 8, 8));
    EXPECT_EQ(pixelsNot(image, white), expected);
    // Unlike lineTo, a polyline does not move the pen, so the position set before it still holds.
    EXPECT_EQ(canvas.state().penPosition, (PenPosition{3, 7}));
}

TEST(ImageCanvasState, SettingABrushColourMakesTheBrushSolid)
{
    QImage image = blankImage(8, 8);
    ImageCanvas canvas(image);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setBrushColor(clRed);
    EXPECT_EQ(canvas.state().brush.style, BrushStyle::Solid);
    canvas.rectangle(1, 1, 7, 7);
    // The rectangle is 6 by 6 pixels; without its outline 4 by 4 are left for the fill.
    EXPECT_EQ(pixelsOf(image, red).size(), 16u);
}

TEST(ImageCanvasState, ColoursAreConvertedFromBlueGreenRed)
{
    // The canvas colour 0x00336699 holds blue 33, green 66 and red 99, so the pixel reads 996633
    // after its alpha. The panel colour has no fixed value and is looked up in the application's
    // palette.
    const struct {
        Color color;
        QRgb pixel;
    } cases[] = {
        {clRed, red},
        {clBlue, blue},
        {clLime, 0xFF00FF00},
        {clOrange, 0xFFFF8000},
        {0x00336699, 0xFF996633},
        {panelColor, QGuiApplication::palette().color(QPalette::Button).rgb()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        QImage image = blankImage(4, 4);
        ImageCanvas canvas(image);
        canvas.setBrushColor(c.color);
        canvas.fillRect(0, 0, 2, 2);
        canvas.setPenColor(c.color);
        canvas.moveTo(3, 0);
        canvas.lineTo(3, 4);
        // Four pixels from the filled square and four from the line, so brush and pen must both
        // convert the colour.
        EXPECT_EQ(pixelsOf(image, c.pixel).size(), 8u);
    }
}

TEST(ImageCanvasText, CellTopLeftAtThePointWithOpaqueOrClearBackground)
{
    QImage image = blankImage(30, 20);
    ImageCanvas canvas(image);
    const int width = canvas.textWidth("E_g");
    const int height = canvas.textHeight("E_g");
    const QFontMetrics metrics(qtFont(FontSettings{}));

    canvas.setBrushColor(clRed);
    canvas.setFontColor(clBlue);
    canvas.textOut(2, 3, "E_g");
    const std::set<Pixel> glyphs = pixelsOf(image, blue);
    ASSERT_FALSE(glyphs.empty());
    // With a solid brush the whole cell is painted, glyphs and background together, so the changed
    // pixels number exactly width times height.
    EXPECT_EQ(pixelsNot(image, white).size(), static_cast<size_t>(width * height));
    EXPECT_EQ(boundsOf(pixelsNot(image, white)), (std::vector<int>{2, 3, 2 + width, 3 + height}));
    EXPECT_EQ(pixelsOf(image, red).size() + glyphs.size(), static_cast<size_t>(width * height)) << "two colours only";
    // Only pixels within the advance of E are searched, because the underscore and the g reach
    // below the baseline. The last row of E is the one just above it, hence the ascent less one.
    int eBottom = 0;
    for (const auto& [x, y] : glyphs)
        if (x < 2 + canvas.textWidth("E"))
            eBottom = std::max(eBottom, y);
    EXPECT_EQ(eBottom, 3 + metrics.ascent() - 1) << "E stands on the baseline";

    image.fill(white);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut(2, 3, "E_g");
    EXPECT_EQ(pixelsNot(image, white), glyphs) << "a clear brush keeps the background";
}

TEST(ImageCanvasText, OldFaceNamesAndPointSizesMapToLiberationSansPixels)
{
    // Pixels are four thirds of the points, rounded: 8 gives 10.67 and so 11, 9 gives 12, and 29
    // gives 38.67 and so 39. The mixed upper and lower case shows that the name lookup ignores it.
    const struct {
        const char* name;
        int points;
        int pixels;
    } cases[] = {
        {"arial", 8, 11}, {"Arial", 9, 12}, {"MS Sans Serif", 8, 11}, {"ms sans SERIF", 12, 16}, {"ARIAL", 29, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool bold : {false, true}) {
            const QFont font = qtFont({c.name, c.points, bold, clBlack});
            // QFontInfo reports the font that was really matched, not the one asked for, so the
            // test needs Liberation Sans to be available where it runs.
            EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
            EXPECT_EQ(font.pixelSize(), c.pixels);
            EXPECT_EQ(QFontInfo(font).bold(), bold);
            // Masked, because the strategy may hold other flags as well.
            EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
        }
    }
    EXPECT_EQ(fontPixelSize(0), 1) << "Qt needs a positive size";
}

TEST(ImageCanvasText, DefaultFontIsSansSerifEightPointsRegularBlack)
{
    QImage image = blankImage(20, 20);
    ImageCanvas canvas(image);
    const QFontMetrics regular(qtFont({"Liberation Sans", 8, false, clBlack}));
    const QFontMetrics bold(qtFont({"Liberation Sans", 8, true, clBlack}));
    const char* text = "mmmmmmmm rrrr";
    // Makes sure that the text tells the two weights apart; otherwise a matching width would not
    // prove that the default is regular.
    ASSERT_NE(regular.horizontalAdvance(text), bold.horizontalAdvance(text));
    EXPECT_EQ(canvas.textWidth(text), regular.horizontalAdvance(text));
    EXPECT_EQ(canvas.textHeight(text), regular.height());
    EXPECT_EQ(QFontInfo(qtFont(canvas.state().font)).pixelSize(), 11);
    // With a clear brush no background is painted, so black pixels can only come from the glyph.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut(0, 0, "N");
    EXPECT_FALSE(pixelsOf(image, black).empty());
}

// Every pixel a different grey.
void paintPattern(Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            // Equal channels make the order of blue, green and red irrelevant. Pixel (2, 1) gets
            // grey 13. The values are unique up to ten columns, start at 1 and stay far from white
            // on the small bitmaps used here, so a copied pixel cannot pass for the background.
            bitmap.canvas().setBrushColor(0x010101 * (10 * y + x + 1));
            bitmap.canvas().fillRect(x, y, x + 1, y + 1);
        }
}

TEST(ImageCanvasDraw, CopiesTheBitmapClipped)
{
    Bitmap source(3, 3);
    paintPattern(source);
    const struct {
        const char* name;
        int x, y;
    } cases[] = {
        {"inside", 2, 1},
        {"over the top left", -1, -2},
        {"over the bottom right", 6, 5},
        {"far outside", INT_MAX, INT_MIN},
        {"just outside", -3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = blankImage(8, 7);
        ImageCanvas canvas(image);
        canvas.draw(c.x, c.y, source);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) {
                // Widened first, since y - INT_MIN does not fit an int. For the copy at (-1, -2),
                // image pixel (0, 0) maps to source pixel (1, 2).
                const int64_t sx = int64_t{x} - c.x;
                const int64_t sy = int64_t{y} - c.y;
                const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
                const QRgb expected = covered ? source.image().pixel(int(sx), int(sy)) : white;
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(ImageCanvasDraw, OntoItselfShiftedReadsEveryPixelBeforeOverwritingIt)
{
    // The shifts go to different sides, because a copy that runs through the pixels in one fixed
    // order spoils its own source for some directions and not for others.
    for (const auto& [dx, dy] : {Pixel{1, 1}, Pixel{-1, -1}, Pixel{2, -1}, Pixel{-2, 1}}) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        Bitmap bitmap(5, 5);
        paintPattern(bitmap);
        const QImage before = bitmap.image().copy();
        bitmap.canvas().draw(dx, dy, bitmap);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const int sx = x - dx;
                const int sy = y - dy;
                const bool covered = sx >= 0 && sx < 5 && sy >= 0 && sy < 5;
                // Pixels the shifted copy does not reach keep their value: with a shift of (1, 1),
                // pixel (1, 1) takes the old (0, 0), while (0, 0) stays as it was.
                const QRgb expected = before.pixel(covered ? sx : x, covered ? sy : y);
                ASSERT_EQ(bitmap.image().pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(ImageCanvasPainting, ScanlineWritesAndPainterDrawingKeepTheirOrder)
{
    // Every step covers pixel (4, 4); half of them write scanlines, half go through the painter.
    const CanvasPoint square[] = {{2, 2}, {7, 2}, {7, 7}, {2, 7}};
    Bitmap bitmap(9, 9);
    Canvas& canvas = bitmap.canvas();
    // The order of the steps matters: each expects a colour other than the one before it left at
    // the pixel, so a write that arrives late or too early shows.
    const struct {
        const char* name;
        QRgb pixel;
        std::function<void()> draw;
    } steps[] = {
        {"fillRect", red,
         [&] {
             canvas.setBrushColor(clRed);
             canvas.fillRect(0, 0, 9, 9);
         }},
        {"Rectangle", blue,
         [&] {
             canvas.setBrushColor(clBlue);
             canvas.rectangle(1, 1, 8, 8);
         }},
        {"lineTo", black,
         [&] {
             canvas.moveTo(0, 4);
             canvas.lineTo(9, 4);
         }},
        {"Polygon", 0xFF00FF00,
         [&] {
             canvas.setBrushColor(clLime);
             canvas.polygon(square);
         }},
        {"Draw", white,
         [&] {
             // This bitmap is gone when the step returns, before the image is read, so the copy
             // cannot depend on it afterwards.
             const Bitmap blank(9, 9);
             canvas.draw(0, 0, blank);
         }},
        {"Ellipse", red,
         [&] {
             canvas.setBrushColor(clRed);
             canvas.ellipse(0, 0, 9, 9);
         }},
        {"one-pixel fillRect", blue,
         [&] {
             canvas.setBrushColor(clBlue);
             canvas.fillRect(4, 4, 5, 5);
         }},
    };
    for (const auto& step : steps) {
        step.draw();
        // The image is read after every step, so drawing must have reached it by then and must be
        // able to go on afterwards.
        EXPECT_EQ(bitmap.image().pixel(4, 4), step.pixel) << step.name;
    }
}

TEST(ImageCanvasPainting, CopiesOfTheImageDoNotSeeLaterDrawing)
{
    Bitmap bitmap(6, 6);
    // QImage copies share their pixels until one of them is written to. The canvas must therefore
    // paint on pixels of its own, or this copy would change with it.
    const QImage untouched = bitmap.image(); // taken before anything was drawn
    bitmap.canvas().moveTo(0, 0);
    bitmap.canvas().lineTo(6, 0);
    const QImage afterLine = bitmap.image(); // taken while the canvas paints
    bitmap.canvas().moveTo(0, 3);
    bitmap.canvas().lineTo(6, 3);
    EXPECT_TRUE(pixelsNot(untouched, white).empty());
    // Only the first line, x 0 to 5 with the end point left out; the second one was drawn after
    // this copy was taken.
    EXPECT_EQ(pixelsNot(afterLine, white).size(), 6u);
    EXPECT_EQ(pixelsNot(bitmap.image(), white).size(), 12u);
}

TEST(Bitmap, EmptyBitmapIsValidAndDrawsNothing)
{
    // Its image is null. The calls below go through the various kinds of drawing, thin and wide
    // lines included, and have to return without a pixel to write to.
    Bitmap bitmap;
    const Bitmap other(4, 4);
    const CanvasPoint points[] = {{0, 0}, {3, 0}, {0, 3}};
    Canvas& canvas = bitmap.canvas();
    canvas.moveTo(0, 0);
    canvas.lineTo(5, 5);
    canvas.setPenWidth(3);
    canvas.lineTo(0, 9);
    canvas.polygon(points);
    canvas.polyline(points);
    canvas.ellipse(0, 0, 4, 4);
    canvas.rectangle(0, 0, 4, 4);
    canvas.fillRect(0, 0, 4, 4);
    canvas.textOut(0, 0, "N");
    canvas.draw(0, 0, other);
    // Text is measured from the font alone, so it has a width even without an image.
    EXPECT_GT(canvas.textWidth("N"), 0);
    EXPECT_TRUE(bitmap.image().isNull());

    Bitmap target(4, 4);
    // The other way round: an empty bitmap as the source leaves the target untouched, all 16
    // pixels white.
    target.canvas().draw(0, 0, bitmap);
    EXPECT_EQ(pixelsOf(target.image(), white).size(), 16u);
}

TEST(Bitmap, WidthAndHeightAreSetOneAtATime)
{
    Bitmap bitmap;
    // The size is remembered apart from the image, which stays null until both width and height
    // are above zero.
    bitmap.setWidth(7);
    EXPECT_EQ(bitmap.width(), 7);
    EXPECT_EQ(bitmap.height(), 0);
    EXPECT_TRUE(bitmap.image().isNull());
    bitmap.setHeight(5);
    EXPECT_EQ(bitmap.image().size(), QSize(7, 5));
    bitmap.setWidth(3);
    EXPECT_EQ(bitmap.image().size(), QSize(3, 5));
    EXPECT_EQ(bitmap.image().format(), QImage::Format_RGB32);
    // Dropping the height to zero gives up the image but not the width.
    bitmap.setHeight(0);
    EXPECT_EQ(bitmap.width(), 3);
    EXPECT_TRUE(bitmap.image().isNull());
}

TEST(Bitmap, ResizingKeepsTheCanvasStateAndPaintsTheNewImage)
{
    Bitmap bitmap(4, 4);
    Canvas& canvas = bitmap.canvas();
    canvas.setPenColor(clRed);
    canvas.setBrushColor(clBlue);
    canvas.setFontName("Arial");
    canvas.setFontSize(9);
    canvas.setFontBold(true);
    canvas.rectangle(0, 0, 4, 4); // opens the painter on the 4 × 4 image
    const int textWidth = canvas.textWidth("360");

    bitmap.setWidth(10);
    bitmap.setHeight(8);
    // Resizing does not carry the old drawing over, though the pen, brush and font set before it
    // stay in force.
    EXPECT_TRUE(pixelsNot(bitmap.image(), white).empty()) << "a new size starts white";
    canvas.rectangle(1, 1, 9, 7);
    canvas.moveTo(0, 7);
    canvas.lineTo(10, 7);
    // The rectangle is 8 by 6 pixels, which leaves 6 by 4 inside its outline.
    EXPECT_EQ(pixelsOf(bitmap.image(), blue).size(), 6u * 4u);
    // Two full rows of 8 and two sides of 4 for the outline, plus 10 for the line at y 7. The
    // rectangle ends at row 6, so the two share no pixels. The line reaches column 9, which the
    // old image did not have.
    EXPECT_EQ(pixelsOf(bitmap.image(), red).size(), 2u * 8u + 2u * 4u + 10u);
    // The same width as before the change of size shows that the font's name, size and weight were
    // kept.
    EXPECT_EQ(canvas.textWidth("360"), textWidth);
}

} // namespace
