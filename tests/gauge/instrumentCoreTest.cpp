#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "fixedSurface.h"

namespace {

QRgb rgb(Color color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TEST(InstrumentCore, AcceptedWritesShowTheFaceAtOnceRefusedOnesDrawNothing)
{
    struct Case {
        const char* name;
        std::function<void(InstrumentCore&)> write;
        int shown;
    };
    const Case cases[] = {
        {"new heading", [](InstrumentCore& g) { g.SetHeading(10); }, 1},
        {"same whole degree", [](InstrumentCore& g) { g.SetHeading(10.4f); }, 0},
        {"same bug", [](InstrumentCore& g) { g.SetHeadingBug(360); }, 0},
        {"new bug", [](InstrumentCore& g) { g.SetHeadingBug(90); }, 1},
        {"same ADF degree", [](InstrumentCore& g) { g.SetADFbearing(0.4f); }, 0},
        {"same delta tenth", [](InstrumentCore& g) { g.SetVORdelta(0.04f); }, 0},
        {"new distance tenth", [](InstrumentCore& g) { g.SetDMEdistance(0.1f); }, 1},
        {"same flag", [](InstrumentCore& g) { g.SetInstrumentFlag(NavFlag::Off); }, 0},
        {"same wind speed", [](InstrumentCore& g) { g.SetWINDspeed(0); }, 0},
        {"overlay, unchanged", [](InstrumentCore& g) { g.SetADFoverlay(false); }, 1},
        {"bug visibility, unchanged", [](InstrumentCore& g) { g.SetHeadingBugVisible(true); }, 1},
        {"kind, unchanged", [](InstrumentCore& g) { g.SetInstrument(InstrumentKind::HeadingIndicator); }, 1},
        {"aircraft colour, unchanged", [](InstrumentCore& g) { g.SetAircraftColor(clRed); }, 1},
        {"corner colour", [](InstrumentCore& g) { g.SetCornerColor(clRed); }, 0},
        {"mouse fields",
         [](InstrumentCore& g) {
             g.SetmouseLmovesBug(true);
             g.SetmouseRmovesHeading(true);
         },
         0},
    };
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    for (const Case& c : cases) {
        gauge.surface.shown = 0;
        c.write(gauge.core);
        EXPECT_EQ(gauge.surface.shown, c.shown) << c.name;
    }
}

TEST(InstrumentCore, AnAcceptedWriteRedrawsTheFaceImage)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    const QImage before = gauge.core.faceBitmap().image();
    gauge.core.SetHeading(45);
    EXPECT_NE(gauge.core.faceBitmap().image(), before);
}

TEST(InstrumentCore, LayoutIsDegenerateUntilTheFirstPaint)
{
    FixedSurface surface;
    InstrumentCore core{surface};
    EXPECT_EQ(surface.width, 100);
    EXPECT_EQ(surface.height, 100);
    EXPECT_EQ(core.layout().faceSize, 0);
    EXPECT_EQ(core.faceBitmap().width(), 0);
    EXPECT_EQ(core.card(9).image().size(), QSize(100, 100));
    for (const CanvasPoint point : core.layout().outlinePoints)
        EXPECT_EQ(point, (CanvasPoint{50, 70}));
    EXPECT_LE(std::abs(core.layout().labelRadius), 20);
    core.Paint();
    EXPECT_EQ(core.layout().faceSize, 100);
    EXPECT_EQ(surface.shown, 1);
}

TEST(InstrumentCore, ZeroSizeIsSafeAndAResizeTakesEffectAtTheNextPaint)
{
    for (const InstrumentKind kind : {InstrumentKind::HeadingIndicator, InstrumentKind::Adf, InstrumentKind::Vor,
                                      InstrumentKind::Wind, InstrumentKind::Test}) {
        FixedSurface surface;
        InstrumentCore core{surface};
        surface.resizeControl(0, 0);
        core.Paint();
        core.SetInstrument(kind);
        core.SetADFoverlay(true);
        core.SetVORoverlay(true);
        core.SetDMEoverlay(true);
        core.SetWINDoverlay(true);
        core.SetHeading(123);
        core.SetHeadingBug(45);
        core.SetADFbearing(200);
        core.SetVORdelta(3);
        core.SetDMEdistance(7);
        core.SetWINDspeed(20);
        EXPECT_EQ(core.layout().faceSize, 0);
        EXPECT_EQ(core.faceBitmap().width(), 0);

        surface.resizeControl(175, 175);
        EXPECT_EQ(core.layout().faceSize, 0);
        core.Paint();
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
        gauge.core.SetADFoverlay(true);
        gauge.core.SetVORoverlay(true);
        gauge.core.SetDMEoverlay(true);
        gauge.core.SetWINDoverlay(true);
        for (const float value : {nan, inf, -inf}) {
            gauge.core.SetHeading(value);
            gauge.core.SetADFbearing(value);
            gauge.core.SetVORdelta(value);
            gauge.core.SetDMEdistance(value);
        }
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
    gauge.core.LayoutIfResized();
    EXPECT_EQ(gauge.core.layout().faceSize, 100);
    EXPECT_EQ(gauge.core.layout().centre(), (CanvasPoint{100, 50}));
    EXPECT_EQ(gauge.core.faceBitmap().image().size(), QSize(200, 100));
}

TEST(InstrumentCore, CornerColourShowsAfterTheNextCardRebuild)
{
    GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    const QRgb buttonFace = gauge.core.faceBitmap().image().pixel(1, 1);
    ASSERT_NE(buttonFace, rgb(clBlack));
    gauge.core.SetCornerColor(clBlue);
    // Card 7 is first shown after the change and still has the corner of the last rebuild.
    gauge.core.SetHeading(37);
    EXPECT_EQ(gauge.core.faceBitmap().image().pixel(1, 1), buttonFace);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(gauge.core.card(k).image().pixel(1, 1), buttonFace) << "card " << k;
    gauge.core.SetAircraftColor(clOrange);
    EXPECT_EQ(gauge.core.faceBitmap().image().pixel(1, 1), rgb(clBlue));
}

TEST(InstrumentCore, DraggingWritesThroughTheSetters)
{
    // The ADF's bug moves, and redraws, even where it is not shown.
    GaugeAt adf(InstrumentKind::Adf, 175, 175);
    adf.core.SetHeadingBugVisible(false);
    adf.core.SetmouseLmovesBug(true);
    adf.core.DragTo(150, 87);
    EXPECT_EQ(adf.core.HeadingBug(), 0);
    adf.core.PressButton(GaugeButton::Left);
    adf.surface.shown = 0;
    adf.core.DragTo(150, 87);
    EXPECT_EQ(adf.core.HeadingBug(), 90);
    EXPECT_EQ(adf.surface.shown, 1);
    adf.core.DragTo(160, 87); // the same whole degree
    EXPECT_EQ(adf.surface.shown, 1);

    GaugeAt vor(InstrumentKind::Vor, 175, 175);
    vor.core.SetmouseLmovesBug(true);
    vor.core.PressButton(GaugeButton::Left);
    vor.core.DragTo(150, 87);
    EXPECT_FLOAT_EQ(vor.core.Heading(), 270);

    GaugeAt wind(InstrumentKind::Wind, 100, 55);
    wind.core.SetmouseLmovesBug(true);
    wind.core.PressButton(GaugeButton::Left);
    wind.core.DragTo(10, 27);
    EXPECT_FLOAT_EQ(wind.core.Heading(), 270);
    EXPECT_EQ(wind.core.properties().headingDeg, 90);
    wind.core.ReleaseButton(GaugeButton::Left);
    wind.core.DragTo(90, 27);
    EXPECT_FLOAT_EQ(wind.core.Heading(), 270);
}

} // namespace
