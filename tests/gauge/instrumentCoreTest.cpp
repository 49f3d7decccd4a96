/*
 * Exercises the gauge core against a surface that only stores its size and counts shows, so each
 * check reads back the layout, the face image, the stored properties or that count. Most tests
 * start from a gauge whose size was set before its instrument kind, which leaves it laid out. The
 * tests about layout build surface and core by hand, because they need the state before that. Size
 * changes on the surface alone stay unnoticed until a paint or an explicit layout call, and the
 * order of steps in these tests depends on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "fixedSurface.h"

namespace {

// Color keeps red in its lowest byte, then green, then blue, while qRgb takes the three as
// separate arguments. Bits above the third byte are dropped.
QRgb rgb(Color color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TEST(InstrumentCore, AcceptedWritesShowTheFaceAtOnceRefusedOnesDrawNothing)
{
    struct Case {
        const char* name;
        std::function<void(InstrumentCore&)> write;
        int shown;
    };
    // The rows run in order on one gauge and build on each other: 10.4 draws nothing only because
    // the row before left the heading at 10. Bug 360 equals the starting 0, and a deviation of
    // 0.04 is still the same tenth as 0. The rows marked unchanged expect a show although the
    // value stays, since those setters do not compare first.
    const Case cases[] = {
        {"new heading", [](InstrumentCore& g) { g.setHeading(10); }, 1},
        {"same whole degree", [](InstrumentCore& g) { g.setHeading(10.4f); }, 0},
        {"same bug", [](InstrumentCore& g) { g.setHeadingBug(360); }, 0},
        {"new bug", [](InstrumentCore& g) { g.setHeadingBug(90); }, 1},
        {"same ADF degree", [](InstrumentCore& g) { g.setAdfBearing(0.4f); }, 0},
        {"same delta tenth", [](InstrumentCore& g) { g.setVorDeviation(0.04f); }, 0},
        {"new distance tenth", [](InstrumentCore& g) { g.setDmeDistance(0.1f); }, 1},
        {"same flag", [](InstrumentCore& g) { g.setInstrumentFlag(NavFlag::Off); }, 0},
        {"same wind speed", [](InstrumentCore& g) { g.setWindSpeed(0); }, 0},
        {"overlay, unchanged", [](InstrumentCore& g) { g.setAdfOverlay(false); }, 1},
        {"bug visibility, unchanged", [](InstrumentCore& g) { g.setHeadingBugVisible(true); }, 1},
        {"kind, unchanged", [](InstrumentCore& g) { g.setInstrument(InstrumentKind::HeadingIndicator); }, 1},
        {"aircraft colour, unchanged", [](InstrumentCore& g) { g.setAircraftColor(clRed); }, 1},
        {"corner colour", [](InstrumentCore& g) { g.setCornerColor(clRed); }, 0},
        {"mouse fields",
         [](InstrumentCore& g) {
             g.setMouseLeftMovesBug(true);
             g.setMouseRightMovesHeading(true);
         },
         0},
    };
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    for (const Case& c : cases) {
        // Clears the shows of construction and of earlier rows, so the count belongs to this write
        // alone.
        gauge.surface.shown = 0;
        c.write(gauge.core);
        EXPECT_EQ(gauge.surface.shown, c.shown) << c.name;
    }
}

TEST(InstrumentCore, AnAcceptedWriteRedrawsTheFaceImage)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    // Held by value, so the pixels from before the write remain for the comparison. QImage
    // compares content, so one differing pixel is enough.
    const QImage before = gauge.core.faceBitmap().image();
    gauge.core.setHeading(45);
    EXPECT_NE(gauge.core.faceBitmap().image(), before);
}

TEST(InstrumentCore, LayoutIsDegenerateUntilTheFirstPaint)
{
    // Built by hand because GaugeAt would already have laid the gauge out.
    FixedSurface surface;
    InstrumentCore core{surface};
    EXPECT_EQ(surface.width, 100);
    EXPECT_EQ(surface.height, 100);
    EXPECT_EQ(core.layout().faceSize, 0);
    EXPECT_EQ(core.faceBitmap().width(), 0);
    // The cards already have the full control size while the face bitmap is still zero wide.
    EXPECT_EQ(core.card(9).image().size(), QSize(100, 100));
    // With a face size of 0 the outline has no extent, so each of its points falls on the same
    // spot.
    for (const CanvasPoint point : core.layout().outlinePoints)
        EXPECT_EQ(point, (CanvasPoint{50, 70}));
    // The bound is on the magnitude, so a small negative radius passes as well.
    EXPECT_LE(std::abs(core.layout().labelRadius), 20);
    core.paint();
    EXPECT_EQ(core.layout().faceSize, 100);
    // The count was never reset, so 1 also proves that construction showed nothing.
    EXPECT_EQ(surface.shown, 1);
}

TEST(InstrumentCore, ZeroSizeIsSafeAndAResizeTakesEffectAtTheNextPaint)
{
    for (const InstrumentKind kind : {InstrumentKind::HeadingIndicator, InstrumentKind::Adf, InstrumentKind::Vor,
                                      InstrumentKind::Wind, InstrumentKind::Test}) {
        FixedSurface surface;
        InstrumentCore core{surface};
        // Must follow the construction of the core, which sets the control to 100 by 100 itself.
        surface.resizeControl(0, 0);
        core.paint();
        // From here each setter works on a face of size 0, with the overlays switched on first so
        // that the later values have something to draw.
        core.setInstrument(kind);
        core.setAdfOverlay(true);
        core.setVorOverlay(true);
        core.setDmeOverlay(true);
        core.setWindOverlay(true);
        core.setHeading(123);
        core.setHeadingBug(45);
        core.setAdfBearing(200);
        core.setVorDeviation(3);
        core.setDmeDistance(7);
        core.setWindSpeed(20);
        EXPECT_EQ(core.layout().faceSize, 0);
        EXPECT_EQ(core.faceBitmap().width(), 0);

        surface.resizeControl(175, 175);
        // The new size is known to the surface only; the layout keeps 0 until the paint below.
        EXPECT_EQ(core.layout().faceSize, 0);
        core.paint();
        EXPECT_EQ(core.layout().faceSize, 175);
        EXPECT_EQ(core.faceBitmap().image().size(), QSize(175, 175));
    }
}

TEST(InstrumentCore, NonFiniteWritesDrawWithoutFault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const InstrumentKind kind : {InstrumentKind::HeadingIndicator, InstrumentKind::Vor, InstrumentKind::Wind}) {
        GaugeAt gauge(kind, 175, 175);
        // The overlays are on so that the odd values reach the drawing code and not just the
        // stored fields.
        gauge.core.setAdfOverlay(true);
        gauge.core.setVorOverlay(true);
        gauge.core.setDmeOverlay(true);
        gauge.core.setWindOverlay(true);
        for (const float value : {nan, inf, -inf}) {
            gauge.core.setHeading(value);
            gauge.core.setAdfBearing(value);
            gauge.core.setVorDeviation(value);
            gauge.core.setDmeDistance(value);
        }
        // Checked after the loop, so this is what negative infinity left behind. Whole degrees
        // need such a rule, because converting a non-finite float to an integer is undefined in
        // C++.
        EXPECT_EQ(gauge.core.properties().headingDeg, 0);
        EXPECT_EQ(gauge.core.properties().adfDeg, 0);
    }
}

TEST(InstrumentCore, ResizeWithoutAPaintChangesNothing)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    gauge.surface.resizeControl(200, 100);
    EXPECT_EQ(gauge.core.layout().faceSize, 175);
    EXPECT_EQ(gauge.core.faceBitmap().width(), 175);
    // Lays out without a paint. The face takes the shorter side, 100 of 200 by 100, and is centred
    // at (100, 50), while the bitmap covers the whole control.
    gauge.core.layoutIfResized();
    EXPECT_EQ(gauge.core.layout().faceSize, 100);
    EXPECT_EQ(gauge.core.layout().centre(), (CanvasPoint{100, 50}));
    EXPECT_EQ(gauge.core.faceBitmap().image().size(), QSize(200, 100));
}

TEST(InstrumentCore, CornerColourShowsAfterTheNextCardRebuild)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    // Pixel (1, 1) lies about 122 pixels from the centre, well outside a round face of radius 87,
    // so it shows the corner colour.
    const QRgb buttonFace = gauge.core.faceBitmap().image().pixel(1, 1);
    ASSERT_NE(buttonFace, rgb(clBlack));
    gauge.core.setCornerColor(clBlue);
    // Card 7 is first shown after the change and still has the corner of the last rebuild.
    gauge.core.setHeading(37);
    EXPECT_EQ(gauge.core.faceBitmap().image().pixel(1, 1), buttonFace);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(gauge.core.card(k).image().pixel(1, 1), buttonFace) << "card " << k;
    // This setter rebuilds the cards, and the corner colour stored earlier becomes visible with
    // them.
    gauge.core.setAircraftColor(clOrange);
    EXPECT_EQ(gauge.core.faceBitmap().image().pixel(1, 1), rgb(clBlue));
}

TEST(InstrumentCore, DraggingWritesThroughTheSetters)
{
    // The ADF's bug moves, and redraws, even where it is not shown.
    GaugeAt adf(InstrumentKind::Adf, 175, 175);
    adf.core.setHeadingBugVisible(false);
    adf.core.setMouseLeftMovesBug(true);
    // No button is down yet, so the move is ignored although the option is on.
    adf.core.dragTo(150, 87);
    EXPECT_EQ(adf.core.headingBug(), 0);
    adf.core.pressButton(GaugeButton::Left);
    adf.surface.shown = 0;
    // The pointer is straight right of the centre (87, 87), bearing 90; with heading 0 the bug
    // goes to 90.
    adf.core.dragTo(150, 87);
    EXPECT_EQ(adf.core.headingBug(), 90);
    EXPECT_EQ(adf.surface.shown, 1);
    adf.core.dragTo(160, 87); // the same whole degree
    EXPECT_EQ(adf.surface.shown, 1);

    GaugeAt vor(InstrumentKind::Vor, 175, 175);
    vor.core.setMouseLeftMovesBug(true);
    vor.core.pressButton(GaugeButton::Left);
    vor.core.dragTo(150, 87);
    // Here the left button turns the card: north goes under the pointer at 90, which takes heading
    // 360 - 90 = 270.
    EXPECT_FLOAT_EQ(vor.core.heading(), 270);

    GaugeAt wind(InstrumentKind::Wind, 100, 55);
    wind.core.setMouseLeftMovesBug(true);
    wind.core.pressButton(GaugeButton::Left);
    wind.core.dragTo(10, 27);
    EXPECT_FLOAT_EQ(wind.core.heading(), 270);
    // For the wind kind the stored whole degree is the mirror of what heading() reports: 360 - 270
    // = 90.
    EXPECT_EQ(wind.core.properties().headingDeg, 90);
    wind.core.releaseButton(GaugeButton::Left);
    // After the release the pointer, now right of the centre, would mean 90 if the drag still ran.
    wind.core.dragTo(90, 27);
    EXPECT_FLOAT_EQ(wind.core.heading(), 270);
}

} // namespace
