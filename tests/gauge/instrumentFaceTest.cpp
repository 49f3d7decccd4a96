/*
 * Checks the drawn faces in two ways: by recording the canvas calls with the pen, brush and font
 * state before each, and by reading pixels of the rendered bitmap. A recording is a snapshot, so a
 * test composes again after a setter whose effect it wants to see. Expected positions are offsets
 * from the centre, (87, 87) on the 175 pixel gauges and (50, 27) on the 100 by 55 wind gauge.
 * Where a position depends on text size, the font is measured instead of assuming a number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "angles.h"
#include "bitmap.h"
#include "faceElements.h"
#include "faceLayout.h"
#include "fixedSurface.h"
#include "instrumentFace.h"
#include "recordingCanvas.h"

namespace {

// The face of a gauge, recorded call by call.
RecordingCanvas compose(GaugeAt& gauge)
{
    RecordingCanvas canvas;
    gauge.core.composeFace(canvas);
    return canvas;
}

// Finds the first text call whose string matches exactly, or nothing if there is none. Callers
// assert a result before reading it, or use the empty result to show that a text is not drawn. In
// the call, ints holds x and y.
std::optional<CanvasCall> textOut(const RecordingCanvas& canvas, std::string_view text)
{
    for (const CanvasCall& call : canvas.callsOf(CanvasOp::TextOut))
        if (call.text == text)
            return call;
    return std::nullopt;
}

// Picks out face elements by pen width, keeping the drawing order, so that callers can index the
// result. Setting a new element to an already used width would change the counts and indexes
// expected below.
std::vector<RecordedLine> linesOfWidth(const RecordingCanvas& canvas, int width)
{
    std::vector<RecordedLine> found;
    std::ranges::copy_if(canvas.lines(), std::back_inserter(found),
                         [width](const RecordedLine& line) { return line.pen.width == width; });
    return found;
}

// Text sizes come from a canvas with the platform's default font, as the gauge measures them.
struct DefaultFont {
    RecordingCanvas canvas;
    int width(std::string_view text) { return canvas.textWidth(text); }
    // The height of one digit stands for the line height of all texts.
    int height() { return canvas.textHeight("0"); }
};

TEST(InstrumentFace, HeadingIndicatorDigitsLabelsAndLubberLine)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    gauge.core.setAircraftColor(clOrange);
    const RecordingCanvas face = compose(gauge);
    DefaultFont font;

    const auto digits = textOut(face, "0");
    ASSERT_TRUE(digits);
    // Adding half the text width to its left edge gives the middle, so the digits are centred 2
    // pixels right of the centre line whatever the font.
    EXPECT_EQ(digits->ints[0] + font.width("0") / 2, 87 + 2);
    EXPECT_EQ(digits->ints[1], 87 - 24 + font.height());

    const auto north = textOut(face, "N");
    ASSERT_TRUE(north);
    // The label's middle is expected at (89, 38), 49 above the centre. Dividing by 2.0 keeps the
    // half pixel, and the tolerance of 1 takes up integer rounding.
    EXPECT_NEAR(north->ints[0] + font.width("N") / 2.0, 89, 1);
    EXPECT_NEAR(north->ints[1] + font.height() / 2.0, 38, 1);
    EXPECT_EQ(north->before.font.color, clWhite);
    EXPECT_EQ(north->before.brush.style, BrushStyle::Clear);
    const auto east = textOut(face, "E");
    ASSERT_TRUE(east);
    EXPECT_GT(east->ints[0], 87 + 40);

    const auto lubber = linesOfWidth(face, 2);
    // The lubber line is the only line of width 2 here; it runs outward from 43 to 57 pixels above
    // the centre.
    ASSERT_EQ(lubber.size(), 1u);
    EXPECT_EQ(lubber[0].from, (PenPosition{87, 44}));
    EXPECT_EQ(lubber[0].to, (PenPosition{87, 30}));
    EXPECT_EQ(lubber[0].pen.color, clOrange);
    // The face ends with a pen width change after the lubber line; the value set is not checked
    // here.
    EXPECT_EQ(face.calls().back().op, CanvasOp::SetPenWidth);
}

TEST(InstrumentFace, BugStandsOnTheShortTickRadiusPointingInward)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    gauge.core.setHeadingBug(90);
    const auto polygons = compose(gauge).callsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The tip is 63 pixels right of the centre, the base 7 further out and 6 to each side. The
    // first point is repeated at the end to close the outline.
    const std::vector<CanvasPoint> bug{{150, 87}, {157, 81}, {157, 93}, {150, 87}};
    EXPECT_EQ(polygons[0].points, bug);
    EXPECT_EQ(polygons[0].before.brush.color, clYellow);
    EXPECT_EQ(polygons[0].before.brush.style, BrushStyle::Solid);
    EXPECT_EQ(polygons[0].before.pen.color, clYellow);

    // The bug turns with the card: heading 90 brings bug 90 to the top.
    gauge.core.setHeading(90);
    // With heading and bug both 90 the tip is straight up, at y = 87 - 63 = 24.
    EXPECT_EQ(compose(gauge).callsOf(CanvasOp::Polygon)[0].points[0], (CanvasPoint{87, 24}));
    gauge.core.setHeadingBugVisible(false);
    EXPECT_TRUE(compose(gauge).callsOf(CanvasOp::Polygon).empty());
}

TEST(InstrumentFace, AdfNeedleAndOffFlag)
{
    GaugeAt gauge(InstrumentKind::Adf, 175, 175);
    // With the bug hidden, the needle's head is the only polygon left on the face.
    gauge.core.setHeadingBugVisible(false);
    gauge.core.setAdfOverlay(true);
    gauge.core.setAdfBearing(90);
    RecordingCanvas face = compose(gauge);

    const auto polygons = face.callsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 4u);
    // Bearing 90 points right, with the tip 56 pixels from the centre. Equal first and last points
    // close the triangle.
    EXPECT_EQ(polygons[0].points[0], (CanvasPoint{143, 87}));
    EXPECT_EQ(polygons[0].points[3], (CanvasPoint{143, 87}));
    const auto shaft = linesOfWidth(face, 2);
    ASSERT_FALSE(shaft.empty());
    // The shaft passes through the centre, 42 pixels toward the head and 49 toward the tail. Only
    // the first line of width 2 is looked at, since others may follow.
    EXPECT_EQ(shaft[0].from, (PenPosition{87 + 42, 87}));
    EXPECT_EQ(shaft[0].to, (PenPosition{87 - 49, 87}));

    const auto off = textOut(face, "OFF");
    ASSERT_TRUE(off);
    EXPECT_EQ(off->ints, (std::vector<int>{101, 73}));
    EXPECT_EQ(off->before.font.color, clRed);
    // Aircraft cross: fuselage, wings and tailplane at width 3, then the four main index marks.
    const auto wide = linesOfWidth(face, 3);
    ASSERT_EQ(wide.size(), 3u + 4u);
    EXPECT_EQ(wide[0].from, (PenPosition{87, 80}));
    EXPECT_EQ(wide[0].to, (PenPosition{87, 107}));
    EXPECT_EQ(wide[2].from, (PenPosition{82, 103}));

    gauge.core.setInstrumentFlag(NavFlag::On);
    EXPECT_FALSE(textOut(compose(gauge), "OFF"));
}

TEST(InstrumentFace, VorFlags)
{
    struct Case {
        NavFlag flag;
        const char* text;
        Color colour;
    };
    const Case cases[] = {{NavFlag::Off, "OFF", clRed},
                          {NavFlag::To, "TO", clWhite},
                          {NavFlag::From, "FRM", clWhite},
                          {NavFlag::Nav, "NAV", clRed}};
    GaugeAt gauge(InstrumentKind::Vor, 175, 175);
    gauge.core.setHeadingBugVisible(false);
    for (const Case& c : cases) {
        // The gauge is reused, so each flag must replace the one before. All four texts start at
        // the same place, 14 right of and 24 above the centre.
        gauge.core.setInstrumentFlag(c.flag);
        const auto flag = textOut(compose(gauge), c.text);
        ASSERT_TRUE(flag) << c.text;
        EXPECT_EQ(flag->ints, (std::vector<int>{101, 63})) << c.text;
        EXPECT_EQ(flag->before.font.color, c.colour) << c.text;
    }
    gauge.core.setInstrumentFlag(NavFlag::On);
    const RecordingCanvas face = compose(gauge);
    // The card labels are the only texts left.
    EXPECT_EQ(face.callsOf(CanvasOp::TextOut).size(), 12u);
    EXPECT_TRUE(face.lines().empty());
    EXPECT_TRUE(face.callsOf(CanvasOp::Polygon).empty());
    // The single Draw copies the card with its ticks already in it, which is why no separate lines
    // are recorded.
    EXPECT_EQ(face.callsOf(CanvasOp::Draw).size(), 1u);
}

TEST(InstrumentFace, VorNeedleSlidesAndStopsAtItsLimit)
{
    struct Case {
        float delta;
        int x;
        int top;
        int bottom;
    };
    // A positive deviation moves the needle left: 10 gives x = 87 - 45 = 42. The needle shortens
    // as it leaves the middle, from 52 pixels each way at 0 to 26 at 10. Past its limit it stays
    // 48 from the centre with 17 each way, the same for 20 as for a huge value of the other sign.
    const Case cases[]
        = {{0, 87, 35, 139}, {10, 42, 61, 113}, {-10, 132, 61, 113}, {20, 39, 70, 104}, {-1e9f, 135, 70, 104}};
    GaugeAt gauge(InstrumentKind::Vor, 175, 175);
    gauge.core.setVorOverlay(true);
    for (const Case& c : cases) {
        gauge.core.setVorDeviation(c.delta);
        const auto needle = linesOfWidth(compose(gauge), 3);
        ASSERT_EQ(needle.size(), 1u) << c.delta;
        // The needle is drawn from its bottom end to its top, so the recorded ends are in that
        // order.
        EXPECT_EQ(needle[0].from, (PenPosition{c.x, c.bottom})) << c.delta;
        EXPECT_EQ(needle[0].to, (PenPosition{c.x, c.top})) << c.delta;
        EXPECT_EQ(needle[0].pen.color, clLime) << c.delta;
    }
}

TEST(InstrumentFace, ObsAndDmeReadouts)
{
    GaugeAt gauge(InstrumentKind::Vor, 175, 175);
    gauge.core.setVorOverlay(true);
    gauge.core.setDmeOverlay(true);
    gauge.core.setHeading(5);
    RecordingCanvas face = compose(gauge);
    DefaultFont font;

    const auto obs = textOut(face, "OBS");
    ASSERT_TRUE(obs);
    // The readout is two lines at one x: the caption at the top and the value below it, moved up 5
    // pixels from a full text height.
    EXPECT_EQ(obs->ints, (std::vector<int>{132, 0}));
    EXPECT_EQ(obs->before.font.color, clLime);
    const auto course = textOut(face, "005");
    ASSERT_TRUE(course);
    EXPECT_EQ(course->ints, (std::vector<int>{132, font.height() - 5}));

    const auto dme = textOut(face, "DME");
    ASSERT_TRUE(dme);
    EXPECT_EQ(dme->ints, (std::vector<int>{21, 0}));
    // The distance has not been set yet, so the starting value reads 0.0.
    EXPECT_TRUE(textOut(face, "0.0"));
    gauge.core.setDmeDistance(12.34f);
    const auto distance = textOut(compose(gauge), "12.3");
    ASSERT_TRUE(distance);
    EXPECT_EQ(distance->ints, (std::vector<int>{21, font.height() - 5}));
    // This is still the first recording: the face must leave the font white although its readouts
    // were drawn in another colour.
    EXPECT_EQ(face.state().font.color, clWhite);
}

TEST(InstrumentFace, ReadoutTexts)
{
    EXPECT_EQ(threeDigits(0), "000");
    EXPECT_EQ(threeDigits(5), "005");
    EXPECT_EQ(threeDigits(45), "045");
    EXPECT_EQ(threeDigits(350), "350");
    EXPECT_EQ(distanceText(5), "5.0");
    EXPECT_EQ(distanceText(12.34f), "12.3");
    EXPECT_EQ(distanceText(0), "0.0");
    // A large distance is written out in full, not with an exponent. The text is exact because 1e9
    // has an exact float value.
    EXPECT_EQ(distanceText(1e9f), "1000000000.0");
}

TEST(InstrumentFace, WindArrowPointsDownwind)
{
    GaugeAt gauge(InstrumentKind::Wind, 100, 55);
    gauge.core.setWindOverlay(true);
    gauge.core.setHeading(270);
    gauge.core.setWindSpeed(15);
    const RecordingCanvas face = compose(gauge);

    const auto texts = face.callsOf(CanvasOp::TextOut);
    ASSERT_FALSE(texts.empty());
    // The readout is the last text drawn, with direction first and speed second.
    EXPECT_EQ(texts.back().text, "270 / 15");
    EXPECT_EQ(texts.back().ints, (std::vector<int>{5, 5}));
    EXPECT_EQ(texts.back().before.font.color, clLime);
    // The background fill covers the whole control, not just the square of the face size.
    EXPECT_EQ(face.callsOf(CanvasOp::FillRect)[0].ints, (std::vector<int>{0, 0, 100, 55}));

    const auto lines = face.lines();
    // The count covers the whole arrow. From the centre, tail and head each reach 17 pixels, to x
    // = 33 and x = 67.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].from, (PenPosition{50, 27}));
    EXPECT_EQ(lines[1].to, (PenPosition{33, 27}));   // the tail, toward the west
    EXPECT_EQ(lines[2].from, (PenPosition{67, 27})); // the head, downwind
    EXPECT_EQ(face.state().pen.width, 2);
}

// The wind face's readout alone, lime on black, where the face draws it.
QImage windReadoutAlone(const std::string& text)
{
    Bitmap image(100, 55);
    Canvas& canvas = image.canvas();
    // The digits are later compared with the face pixel by pixel, so the canvas is prepared with
    // the face's own functions before any text is drawn.
    prepareFaceCanvas(canvas);
    FaceLayout layout;
    layout.faceSize = faceSizeFor(100, 55);
    prepareLayout(layout, TrigTables{}, InstrumentKind::Wind, 100, 55, canvas);
    canvas.setBrushColor(clBlack);
    canvas.fillRect(0, 0, 100, 55);
    canvas.setFontColor(clLime);
    canvas.textOut(5, 5, text);
    // The bitmap is local, so the caller gets a deep copy of the pixels that does not depend on
    // it.
    return image.image().copy();
}

// The arrow's lines as the face draws them, on black.
QImage windArrowAlone(const RecordingCanvas& face)
{
    Bitmap image(100, 55);
    Canvas& canvas = image.canvas();
    canvas.setBrushColor(clBlack);
    canvas.fillRect(0, 0, 100, 55);
    // Replays just the recorded lines in their order, with their own pens. Texts and fills are
    // left out, which shows what lies under the readout.
    for (const RecordedLine& line : face.lines()) {
        canvas.setPenColor(line.pen.color);
        canvas.setPenWidth(line.pen.width);
        canvas.moveTo(line.from.x, line.from.y);
        canvas.lineTo(line.to.x, line.to.y);
    }
    return image.image().copy();
}

// qRgb gives an opaque value with alpha 255, so a pixel compares equal only if it is fully opaque
// too.
QRgb rgb(Color color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Wherever the arrow points, every pixel of the readout's digits shows, ringed in black so that
// no stroke of the arrow touches them, and the arrow shows everywhere else.
TEST(InstrumentFace, WindReadoutStaysWholeOverTheArrow)
{
    struct Case {
        float direction;
        int16_t speed;
        const char* readout;
        bool arrowThroughReadout;
    };
    // Directions 0 and 360 must give the same readout. The last field tells whether the arrow
    // reaches the digits or the ring around them, so the table holds both kinds of case.
    const Case cases[] = {
        {0, 18, "0 / 18", false},    {360, 18, "0 / 18", false},  {90, 5, "90 / 5", false},
        {130, 25, "130 / 25", true}, {150, 18, "150 / 18", true}, {165, 100, "165 / 100", true},
        {180, 18, "180 / 18", true}, {185, 18, "185 / 18", true}, {270, 15, "270 / 15", false},
        {315, 18, "315 / 18", true}, {330, 75, "330 / 75", true}, {342, 18, "342 / 18", true},
        {355, 18, "355 / 18", true},
    };
    const QRgb lime = rgb(clLime);
    const QRgb black = rgb(clBlack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readout);
        GaugeAt gauge(InstrumentKind::Wind, 100, 55);
        gauge.core.setWindOverlay(true);
        gauge.core.setHeading(c.direction);
        gauge.core.setWindSpeed(c.speed);
        const QImage face = gauge.core.faceBitmap().image().copy();
        const QImage digits = windReadoutAlone(c.readout);
        const QImage arrow = windArrowAlone(compose(gauge));
        // The range test is needed because the neighbour scan below asks for coordinates from -1
        // to 100 across and -1 to 55 down, where the image has no pixels.
        const auto isDigit
            = [&](int x, int y) { return x >= 0 && y >= 0 && x < 100 && y < 55 && digits.pixel(x, y) == lime; };
        int digitPixels = 0;
        int arrowPixelsUnderDigits = 0;
        for (int y = 0; y < 55; ++y) {
            for (int x = 0; x < 100; ++x) {
                // True for a digit pixel itself and for its eight neighbours, since the scan
                // includes the offset (0, 0).
                bool besideDigit = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        besideDigit = besideDigit || isDigit(x + dx, y + dy);
                // The order of the choices matters: digit pixels count as beside a digit too, so
                // lime has to be decided before the black ring. Everywhere else the bare arrow
                // image rules.
                const QRgb expected = isDigit(x, y) ? lime : besideDigit ? black : arrow.pixel(x, y);
                ASSERT_EQ(face.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
                digitPixels += isDigit(x, y);
                arrowPixelsUnderDigits += besideDigit && arrow.pixel(x, y) != black;
            }
        }
        // Without this an empty readout could pass, as the loop would then compare nothing but the
        // arrow.
        EXPECT_GT(digitPixels, 40);
        // Confirms that the row tests what it claims: with no arrow pixel under the digits or
        // their ring, the overlap would go unexercised.
        EXPECT_EQ(arrowPixelsUnderDigits > 0, c.arrowThroughReadout);
    }
}

TEST(InstrumentFace, TestFaceDrawsTheOpenBugAndItsOwnOffPlace)
{
    GaugeAt gauge(InstrumentKind::Vor, 175, 175);
    gauge.core.setInstrument(InstrumentKind::Test);
    const RecordingCanvas face = compose(gauge);
    const auto off = textOut(face, "OFF");
    ASSERT_TRUE(off);
    // The flag sits at (105, 41) on this face, not at the (101, 63) of the VOR face the gauge
    // started with.
    EXPECT_EQ(off->ints, (std::vector<int>{87 + 18, 87 - 37 - 9}));
    // Bug 0 at the top: the open outline, anchored on radius 58 + 7.
    EXPECT_EQ(face.callsOf(CanvasOp::MoveTo)[0].ints, (std::vector<int>{87 + 10, 87 - 65}));
    EXPECT_EQ(face.lines().size(), 6u);
    // The third line ends on the centre line at y = 22, so this point of the open bug lies on the
    // anchor radius of 65.
    EXPECT_EQ(face.lines()[2].to, (PenPosition{87, 87 - 65}));
    EXPECT_TRUE(face.callsOf(CanvasOp::Polygon).empty());
}

TEST(InstrumentFace, RenderedLubberLineAndFilledBug)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    gauge.core.setAircraftColor(clOrange);
    gauge.core.setHeadingBug(90);
    const QImage& image = gauge.core.faceBitmap().image();
    ASSERT_EQ(image.size(), QSize(175, 175));
    EXPECT_EQ(image.pixel(87, 40), rgb(clOrange));  // over the "N" drawn before it
    // At x = 155 the bug, 5 pixels in from its tip, reaches about 4 pixels to each side of y = 87,
    // so y = 85 is inside.
    EXPECT_EQ(image.pixel(155, 85), rgb(clYellow)); // inside the bug, off its outline
    EXPECT_EQ(image.pixel(87, 16), rgb(clWhite));   // the north tick of the card copy
    EXPECT_EQ(image.pixel(87, 100), rgb(clBlack));
}

} // namespace
