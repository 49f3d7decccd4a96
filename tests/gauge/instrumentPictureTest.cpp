// A gauge picture needs no gauge, and must give exactly the pixels of a gauge laid out and drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixedSurface.h"
#include "instrumentPicture.h"

namespace {

TEST(InstrumentPicture, IsTheFaceOfALaidOutGauge)
{
    struct Case {
        InstrumentKind kind;
        int width;
        int height;
        float heading;
        int16_t bug;
        Color aircraft;
        NavFlag flag;
        bool overlays;
    };
    const Case cases[] = {
        {InstrumentKind::HeadingIndicator, 174, 174, 0, 0, clRed, NavFlag::Off, false},
        {InstrumentKind::HeadingIndicator, 200, 120, 123, 45, clOrange, NavFlag::Off, true},
        {InstrumentKind::Adf, 175, 175, 37, 200, clGreen, NavFlag::Off, true},
        {InstrumentKind::Vor, 175, 175, 277, 10, clGreen, NavFlag::From, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " heading " + std::to_string(c.heading));
        GaugeAt gauge(c.kind, c.width, c.height);
        gauge.core.setAircraftColor(c.aircraft);
        gauge.core.setHeading(c.heading);
        gauge.core.setHeadingBug(c.bug);
        gauge.core.setInstrumentFlag(c.flag);
        gauge.core.setAdfOverlay(c.overlays);
        gauge.core.setAdfBearing(c.heading + 90);
        gauge.core.setVorOverlay(c.overlays);
        gauge.core.setVorDeviation(-3);
        gauge.core.setDmeOverlay(c.overlays);
        gauge.core.setDmeDistance(8.5f);
        gauge.core.paint();
        EXPECT_TRUE(gaugePicture(gauge.core.properties(), c.width, c.height) == gauge.core.faceBitmap().image());
    }
}

// A gauge redraws only what a write changes where it can; after every write its face must still be
// the picture drawn afresh: turned through each whole degree, jumping, and with what lies under the
// needle changed between.
TEST(InstrumentPicture, IsTheFaceAfterEveryWriteOfATurn)
{
    struct Case {
        const char* name;
        InstrumentKind kind;
        int width;
        int height;
        bool vorOverlay;
        std::function<void(InstrumentCore&, int)> turn;
    };
    const auto bearing = [](InstrumentCore& g, int degrees) { g.setAdfBearing(static_cast<float>(degrees)); };
    const auto heading = [](InstrumentCore& g, int degrees) {
        g.setHeading(static_cast<float>(degrees));
        g.setAdfBearing(static_cast<float>(degrees + 90));
    };
    const Case cases[] = {
        {"ADF", InstrumentKind::Adf, 175, 175, false, bearing},
        {"ADF, wide and low", InstrumentKind::Adf, 150, 96, false, bearing},
        {"ADF so small that the needle's part reaches past the edges", InstrumentKind::Adf, 12, 12, false, bearing},
        {"ADF with the VOR needle", InstrumentKind::Adf, 175, 175, true, bearing},
        {"heading indicator", InstrumentKind::HeadingIndicator, 175, 175, true, heading},
    };
    std::vector<int> degrees;
    for (int d = 0; d < 360; ++d)
        degrees.push_back(d);
    for (const int d : {180, 181, 17, 359, 0, 90, 271, 3})
        degrees.push_back(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeAt gauge(c.kind, c.width, c.height);
        gauge.core.setAircraftColor(clOrange);
        gauge.core.setHeading(37);
        gauge.core.setHeadingBug(200);
        gauge.core.setAdfOverlay(true);
        gauge.core.setVorOverlay(c.vorOverlay);
        gauge.core.paint();
        for (size_t i = 0; i < degrees.size(); ++i) {
            SCOPED_TRACE("write " + std::to_string(i) + ", " + std::to_string(degrees[i]) + " degrees");
            // Under the needle: the bug moved and the flag changed half way through.
            if (i == 200) {
                gauge.core.setHeadingBug(20);
                gauge.core.setInstrumentFlag(NavFlag::On);
            }
            c.turn(gauge.core, degrees[i]);
            ASSERT_TRUE(gaugePicture(gauge.core.properties(), c.width, c.height) == gauge.core.faceBitmap().image());
        }
    }
}

} // namespace
