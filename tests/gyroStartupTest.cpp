// A new gauge draws its design settings in one pass; a gauge picture needs no gauge. Both must
// give exactly the pixels of a gauge that draws at every write.
#include <gtest/gtest.h>

#include <string>

#include "gauge/Gyrovcl.h"
#include "gauge/gyroPicture.h"
#include "gyroTestSurface.h"

namespace {

// Compares what two gauges have drawn as well as the geometry they drew it from. The cards are
// checked apart from the face, since a wrong card need not show on the face at once: it may be
// hidden or come into use only with a later write. Non-fatal checks let one run report all the
// differences.
void expectSameGauge(const GyroCore& actual, const GyroCore& expected)
{
    EXPECT_TRUE(actual.faceBitmap().image() == expected.faceBitmap().image()) << "face";
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(actual.card(k).image() == expected.card(k).image()) << "card " << k;
    const GyroLayout& a = actual.layout();
    const GyroLayout& e = expected.layout();
    EXPECT_EQ(a.faceSize, e.faceSize);
    EXPECT_EQ(a.labelRadius, e.labelRadius);
    EXPECT_EQ(a.tickBaseRadius, e.tickBaseRadius);
    EXPECT_EQ(a.outlinePoints, e.outlinePoints);
}

TEST(GyroStartup, DesignSettingsDrawInOnePassWhatEveryWriteWouldHave)
{
    // Fields left out of a case keep the defaults of GyroDesignSettings. The sizes include square,
    // wide and low, and empty (0 x 0) gauges, where the one-pass route has to end in the same
    // state as well.
    const GyroDesignSettings cases[] = {
        {.Width = 175, .Height = 175, .Instrument = gyroType::DI, .AircraftColor = clOrange, .mouseLmovesBug = true},
        {.Width = 175, .Height = 175, .HeadingBugVisible = false, .Instrument = gyroType::VOR,
         .InstrumentFlag = flagType::navTO, .AircraftColor = clGreen, .VORdelta = 4.5f, .VORoverlay = true,
         .DMEdistance = 12.3f, .DMEoverlay = true},
        {.Width = 175, .Height = 175, .ADFbearing = 211.0f, .ADFoverlay = true, .Heading = 33.0f,
         .HeadingBugVisible = false, .Instrument = gyroType::ADF, .InstrumentFlag = flagType::navON,
         .AircraftColor = clOrange},
        {.Width = 120, .Height = 90, .CornerColor = clBlue, .ADFoverlay = true, .Heading = 47.0f, .HeadingBug = 300,
         .Instrument = gyroType::DI},
        {.Width = 0, .Height = 0, .Instrument = gyroType::VOR},
        {.Width = 100, .Height = 55, .Instrument = gyroType::WIND, .WINDoverlay = true, .WINDspeed = 25},
        {.Width = 150, .Height = 150, .Heading = 20.0f, .Instrument = gyroType::TEST, .InstrumentFlag = flagType::navOFF},
    };
    for (const GyroDesignSettings& settings : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(settings.Instrument)) + " at " + std::to_string(settings.Width) +
                     " x " + std::to_string(settings.Height));
        // Takes the settings before it has drawn anything, which is the one-pass route under test.
        Tgyro fresh;
        fresh.applyDesignSettings(settings);
        // The order matters: this gauge must draw once before the settings arrive. Were they
        // applied first, both gauges would take the same route and the comparison would show
        // nothing.
        Tgyro drawnBefore;
        // A gauge that has drawn a face already goes through every write.
        drawnBefore.SetHeadingBugVisible(true);
        drawnBefore.applyDesignSettings(settings);
        expectSameGauge(fresh.core(), drawnBefore.core());

        // The face canvas is left alike too.
        fresh.SetHeading(123);
        drawnBefore.SetHeading(123);
        EXPECT_TRUE(fresh.faceImage() == drawnBefore.faceImage()) << "after a later write";
    }
}

TEST(GyroStartup, AGaugePictureIsTheFaceOfALaidOutGauge)
{
    // The fields are written to a laid-out gauge one by one; overlays switches the ADF, VOR and
    // DME overlays together.
    struct Case {
        gyroType kind;
        int width;
        int height;
        float heading;
        int16_t bug;
        Color aircraft;
        flagType flag;
        bool overlays;
    };
    const Case cases[] = {
        {gyroType::DI, 174, 174, 0, 0, clRed, flagType::navOFF, false},
        {gyroType::DI, 200, 120, 123, 45, clOrange, flagType::navOFF, true},
        {gyroType::ADF, 175, 175, 37, 200, clGreen, flagType::navOFF, true},
        {gyroType::VOR, 175, 175, 277, 10, clGreen, flagType::navFROM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " heading " + std::to_string(c.heading));
        GaugeAt gauge(c.kind, c.width, c.height);
        gauge.core.SetAircraftColor(c.aircraft);
        gauge.core.SetHeading(c.heading);
        gauge.core.SetHeadingBug(c.bug);
        gauge.core.SetInstrumentFlag(c.flag);
        gauge.core.SetADFoverlay(c.overlays);
        // The bearing follows the heading a quarter turn on, so it may pass a full circle: 277
        // gives 367. It is written even with the overlays off, when the picture has to leave it
        // out just as the gauge does.
        gauge.core.SetADFbearing(c.heading + 90);
        gauge.core.SetVORoverlay(c.overlays);
        gauge.core.SetVORdelta(-3);
        gauge.core.SetDMEoverlay(c.overlays);
        gauge.core.SetDMEdistance(8.5f);
        gauge.core.Paint();
        // The picture is made from the gauge's own properties after all writes, so both sides
        // start from the same stored values and only the way of drawing differs. The size is
        // passed separately.
        EXPECT_TRUE(gaugePicture(gauge.core.properties(), c.width, c.height) == gauge.core.faceBitmap().image());
    }
}

} // namespace
