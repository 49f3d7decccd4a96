// A new gauge draws its design settings in one pass, and must give exactly the pixels of a gauge
// that draws at every write.
#include <gtest/gtest.h>

#include <string>

#include "instrumentGauge.h"

namespace {

// Compares two gauges by what they drew and by the layout they drew it with: the face, the ten
// card images and four layout values. These are EXPECT checks, so one run reports each part that
// differs.
void expectSameGauge(const InstrumentCore& actual, const InstrumentCore& expected)
{
    // EXPECT_TRUE on == keeps a failure down to the short label, where EXPECT_EQ would have gtest
    // print both operands.
    EXPECT_TRUE(actual.faceBitmap().image() == expected.faceBitmap().image()) << "face";
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(actual.card(k).image() == expected.card(k).image()) << "card " << k;
    // The layout is compared as numbers too, which can tell two gauges apart even where their
    // pixels happen to agree.
    const FaceLayout& a = actual.layout();
    const FaceLayout& e = expected.layout();
    EXPECT_EQ(a.faceSize, e.faceSize);
    EXPECT_EQ(a.labelRadius, e.labelRadius);
    EXPECT_EQ(a.tickBaseRadius, e.tickBaseRadius);
    EXPECT_EQ(a.outlinePoints, e.outlinePoints);
}

TEST(InstrumentGaugeStartup, DesignSettingsDrawInOnePassWhatEveryWriteWouldHave)
{
    // Between them the cases take in overlays on and off, square and oblong controls such as 120 x
    // 90, and a 0 x 0 control with no area to draw in.
    const InstrumentSettings cases[] = {
        {.width = 175,
         .height = 175,
         .instrument = InstrumentKind::HeadingIndicator,
         .aircraftColor = clOrange,
         .mouseLeftMovesBug = true},
        {.width = 175,
         .height = 175,
         .headingBugVisible = false,
         .instrument = InstrumentKind::Vor,
         .instrumentFlag = NavFlag::To,
         .aircraftColor = clGreen,
         .vorDeviation = 4.5f,
         .vorOverlay = true,
         .dmeDistance = 12.3f,
         .dmeOverlay = true},
        {.width = 175,
         .height = 175,
         .adfBearing = 211.0f,
         .adfOverlay = true,
         .heading = 33.0f,
         .headingBugVisible = false,
         .instrument = InstrumentKind::Adf,
         .instrumentFlag = NavFlag::On,
         .aircraftColor = clOrange},
        {.width = 120,
         .height = 90,
         .cornerColor = clBlue,
         .adfOverlay = true,
         .heading = 47.0f,
         .headingBug = 300,
         .instrument = InstrumentKind::HeadingIndicator},
        {.width = 0, .height = 0, .instrument = InstrumentKind::Vor},
        {.width = 100, .height = 55, .instrument = InstrumentKind::Wind, .windOverlay = true, .windSpeed = 25},
        {.width = 150,
         .height = 150,
         .heading = 20.0f,
         .instrument = InstrumentKind::Test,
         .instrumentFlag = NavFlag::Off},
    };
    for (const InstrumentSettings& settings : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(settings.instrument)) + " at " + std::to_string(settings.width)
                     + " x " + std::to_string(settings.height));
        InstrumentGauge fresh;
        fresh.applyDesignSettings(settings);
        InstrumentGauge drawnBefore;
        // A gauge that has drawn a face already goes through every write.
        drawnBefore.setHeadingBugVisible(true);
        drawnBefore.applyDesignSettings(settings);
        expectSameGauge(fresh.core(), drawnBefore.core());

        // The face canvas is left alike too.
        fresh.setHeading(123);
        // Both gauges get the same ordinary write after their different starts. It draws on
        // whatever state the start left behind, so a difference that the first comparison could
        // not see would turn up in these pixels.
        drawnBefore.setHeading(123);
        EXPECT_TRUE(fresh.faceImage() == drawnBefore.faceImage()) << "after a later write";
    }
}

} // namespace
