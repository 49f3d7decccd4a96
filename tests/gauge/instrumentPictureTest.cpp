// A gauge picture needs no gauge, and must give exactly the pixels of a gauge laid out and drawn.
#include <gtest/gtest.h>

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

} // namespace
