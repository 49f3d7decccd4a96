// A new gauge draws its design settings in one pass, and must give exactly the pixels of a gauge
// that draws at every write.
#include <gtest/gtest.h>

#include <string>

#include "instrumentGauge.h"

namespace {

void expectSameGauge(const InstrumentCore& actual, const InstrumentCore& expected)
{
    EXPECT_TRUE(actual.faceBitmap().image() == expected.faceBitmap().image()) << "face";
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(actual.card(k).image() == expected.card(k).image()) << "card " << k;
    const FaceLayout& a = actual.layout();
    const FaceLayout& e = expected.layout();
    EXPECT_EQ(a.faceSize, e.faceSize);
    EXPECT_EQ(a.labelRadius, e.labelRadius);
    EXPECT_EQ(a.tickBaseRadius, e.tickBaseRadius);
    EXPECT_EQ(a.outlinePoints, e.outlinePoints);
}

TEST(InstrumentGaugeStartup, DesignSettingsDrawInOnePassWhatEveryWriteWouldHave)
{
    const InstrumentSettings cases[] = {
        {.Width = 175,
         .Height = 175,
         .Instrument = InstrumentKind::HeadingIndicator,
         .AircraftColor = clOrange,
         .mouseLmovesBug = true},
        {.Width = 175,
         .Height = 175,
         .HeadingBugVisible = false,
         .Instrument = InstrumentKind::Vor,
         .InstrumentFlag = NavFlag::To,
         .AircraftColor = clGreen,
         .VORdelta = 4.5f,
         .VORoverlay = true,
         .DMEdistance = 12.3f,
         .DMEoverlay = true},
        {.Width = 175,
         .Height = 175,
         .ADFbearing = 211.0f,
         .ADFoverlay = true,
         .Heading = 33.0f,
         .HeadingBugVisible = false,
         .Instrument = InstrumentKind::Adf,
         .InstrumentFlag = NavFlag::On,
         .AircraftColor = clOrange},
        {.Width = 120,
         .Height = 90,
         .CornerColor = clBlue,
         .ADFoverlay = true,
         .Heading = 47.0f,
         .HeadingBug = 300,
         .Instrument = InstrumentKind::HeadingIndicator},
        {.Width = 0, .Height = 0, .Instrument = InstrumentKind::Vor},
        {.Width = 100, .Height = 55, .Instrument = InstrumentKind::Wind, .WINDoverlay = true, .WINDspeed = 25},
        {.Width = 150,
         .Height = 150,
         .Heading = 20.0f,
         .Instrument = InstrumentKind::Test,
         .InstrumentFlag = NavFlag::Off},
    };
    for (const InstrumentSettings& settings : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(settings.Instrument)) + " at " + std::to_string(settings.Width)
                     + " x " + std::to_string(settings.Height));
        InstrumentGauge fresh;
        fresh.applyDesignSettings(settings);
        InstrumentGauge drawnBefore;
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

} // namespace
