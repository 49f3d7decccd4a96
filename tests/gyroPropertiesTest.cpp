/*
 * Drives the setters of GyroProperties without a gauge and checks the answer, the stored value and
 * the derived whole number after a write. A write is Accepted only if it changes what the property
 * amounts to at its own resolution: whole degrees for angles, tenths for VOR deviation and DME
 * distance, the exact value for wind speed and flag. A refused write leaves the stored value as it
 * was, so later expectations in a test build on the last accepted one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gauge/gyroProperties.h"

namespace {

struct Write {
    float value = 0;
    GyroChange expected = GyroChange::Accepted;
};

// kind is set before the writes, and heading and headingDeg are what the object holds once all of
// them are done. heading may lie outside one circle, headingDeg may not.
struct HeadingCase {
    const char* name;
    gyroType kind;
    std::vector<Write> writes;
    float heading;
    int headingDeg;
};

// Called by GoogleTest when it prints the parameter, so a failure shows the case's name.
void PrintTo(const HeadingCase& c, std::ostream* out) { *out << c.name; }

class HeadingFolding : public testing::TestWithParam<HeadingCase> {};

// One object takes the whole list of writes, because a refusal only has meaning against the degree
// left by the write before.
TEST_P(HeadingFolding, StoresTheFoldedValueAndRefusesTheSameWholeDegree)
{
    const HeadingCase& c = GetParam();
    GyroProperties properties;
    properties.Instrument = c.kind;
    for (const Write& write : c.writes)
        EXPECT_EQ(properties.SetHeading(write.value), write.expected) << "writing " << write.value;
    EXPECT_FLOAT_EQ(properties.Heading, c.heading);
    EXPECT_EQ(properties.headingDeg, c.headingDeg);
}

constexpr auto accepted = GyroChange::Accepted;
constexpr auto refused = GyroChange::Refused;

// 359.6 rounds to 360, which is north again: refused from the initial 0, accepted after 10, and
// then 0.4 is the same degree. A negative heading gains 360 once, so -10 is stored as 350 but -400
// only as -40, shown as 40. 370 is stored unreduced and shown as 10. WIND shows 360 less the
// heading: 270 gives 90, and -90 gives 450, folded to 90. On TEST a heading is refused outright
// and both values stay 0.
INSTANTIATE_TEST_SUITE_P(
    Gyro, HeadingFolding,
    testing::Values(
        HeadingCase{"RoundsUpToNorthThenIgnoresTheSameDegree", gyroType::DI,
                    {{10, accepted}, {359.6f, accepted}, {0.4f, refused}}, 359.6f, 0},
        HeadingCase{"StartingAtNorthRefusesNorth", gyroType::DI, {{359.6f, refused}}, 0, 0},
        HeadingCase{"NegativeIsTakenFromTheFullCircle", gyroType::DI, {{-10, accepted}}, 350, 350},
        HeadingCase{"BeyondACircleIsStoredUnreduced", gyroType::VOR, {{370, accepted}}, 370, 10},
        HeadingCase{"BelowMinusACircleFoldsByMagnitude", gyroType::ADF, {{-400, accepted}}, -40, 40},
        HeadingCase{"HalfDegreeRoundsToEven", gyroType::DI, {{2.5f, accepted}, {3.5f, accepted}}, 3.5f, 4},
        HeadingCase{"FarBeyondAnyIntFolds", gyroType::DI, {{1e9f, accepted}}, 1e9f, 280},
        HeadingCase{"WindKeepsTheReversedAngle", gyroType::WIND, {{270, accepted}}, 270, 90},
        HeadingCase{"WindFromNorthAtZero", gyroType::WIND, {{270, accepted}, {0, accepted}}, 0, 0},
        HeadingCase{"WindFromNorthAt360", gyroType::WIND, {{270, accepted}, {360, accepted}}, 360, 0},
        HeadingCase{"WindNegative", gyroType::WIND, {{-90, accepted}}, -90, 90},
        HeadingCase{"TestFaceIgnoresHeading", gyroType::TEST, {{90, refused}}, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Casting an infinite, NaN or oversized float to an integer is undefined in C++, so the setter has
// to bring such values into range first. Which degree results is left open; it must only be from 0
// to 359.
TEST(GyroProperties, NonFiniteAndExtremeHeadingsStayInRange)
{
    const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (const gyroType kind : {gyroType::DI, gyroType::WIND}) {
        GyroProperties properties;
        properties.Instrument = kind;
        for (const float value : values) {
            properties.SetHeading(value);
            EXPECT_GE(properties.headingDeg, 0) << value;
            EXPECT_LT(properties.headingDeg, 360) << value;
        }
    }
}

TEST(GyroProperties, HeadingBugFoldsIntoOneCircle)
{
    struct Case {
        int16_t value;
        int16_t stored;
    };
    // One turn is added to a negative bug, then the magnitude is reduced: -90 gives 270, -360
    // gives 0, and -32768 gives 32408, which leaves 8. Positive values are simply reduced, 400 to
    // 40.
    const Case cases[] = {{-90, 270}, {400, 40}, {360, 0}, {-360, 0}, {-32768, 8}, {32767, 7}};
    for (const Case& c : cases) {
        GyroProperties properties;
        // 123 is the result of no case, so every write here is a real change, even those that fold
        // to the default of 0.
        properties.HeadingBug = 123;
        EXPECT_EQ(properties.SetHeadingBug(c.value), GyroChange::Accepted) << c.value;
        EXPECT_EQ(properties.HeadingBug, c.stored) << c.value;
    }
    GyroProperties properties;
    EXPECT_EQ(properties.SetHeadingBug(360), GyroChange::Refused);
}

TEST(GyroProperties, AdfBearingTakesTheMagnitudeAndKeepsTheWrittenValue)
{
    GyroProperties properties;
    // The bearing is turned into degrees by magnitude, while the field keeps the sign that was
    // written.
    EXPECT_EQ(properties.SetADFbearing(-90), GyroChange::Accepted);
    EXPECT_EQ(properties.adfDeg, 90);
    EXPECT_FLOAT_EQ(properties.ADFbearing, -90);
    EXPECT_EQ(properties.SetADFbearing(90.4f), GyroChange::Refused);
    EXPECT_FLOAT_EQ(properties.ADFbearing, -90);
    // 449.6 rounds to 450, one turn past the 90 already shown; 1 degree more, 450.6, gives 91 and
    // is accepted.
    EXPECT_EQ(properties.SetADFbearing(449.6f), GyroChange::Refused);
    EXPECT_EQ(properties.SetADFbearing(450.6f), GyroChange::Accepted);
    EXPECT_EQ(properties.adfDeg, 91);
}

TEST(GyroProperties, DeltaAndDistanceChangeByTenths)
{
    GyroProperties properties;
    // 1.21 and 1.23 are both 12 tenths. The later 0.04 is accepted because it takes 12 tenths to
    // 0, and the 0 after it finds 0 tenths already there.
    EXPECT_EQ(properties.SetVORdelta(1.21f), GyroChange::Accepted);
    EXPECT_EQ(properties.SetVORdelta(1.23f), GyroChange::Refused);
    EXPECT_FLOAT_EQ(properties.VORdelta, 1.21f);
    EXPECT_EQ(properties.SetVORdelta(0.04f), GyroChange::Accepted);
    EXPECT_EQ(properties.SetVORdelta(0), GyroChange::Refused);

    EXPECT_EQ(properties.SetDMEdistance(0.04f), GyroChange::Refused);
    EXPECT_FLOAT_EQ(properties.DMEdistance, 0);
    EXPECT_EQ(properties.SetDMEdistance(12.34f), GyroChange::Accepted);
    // 122.6 tenths round up to the 123 that 12.34 gave, so 12.34 stays stored.
    EXPECT_EQ(properties.SetDMEdistance(12.26f), GyroChange::Refused);
    EXPECT_FLOAT_EQ(properties.DMEdistance, 12.34f);
    // Ten times the largest float is beyond any integer type.
    EXPECT_EQ(properties.SetDMEdistance(std::numeric_limits<float>::max()), GyroChange::Accepted);
    // Even where the tenths fit no integer, the same value written again must be seen as no
    // change.
    EXPECT_EQ(properties.SetDMEdistance(std::numeric_limits<float>::max()), GyroChange::Refused);
}

TEST(GyroProperties, WindSpeedAndFlagCompareExactly)
{
    GyroProperties properties;
    EXPECT_EQ(properties.SetWINDspeed(-15), GyroChange::Accepted);
    EXPECT_EQ(properties.WINDspeed, 15);
    EXPECT_EQ(properties.SetWINDspeed(15), GyroChange::Refused);
    // The magnitude 32768 does not fit a signed 16-bit number and is held at 32767.
    EXPECT_EQ(properties.SetWINDspeed(-32768), GyroChange::Accepted);
    EXPECT_EQ(properties.WINDspeed, 32767);

    // A new object already has the flag off, so writing navOFF changes nothing.
    EXPECT_EQ(properties.SetInstrumentFlag(flagType::navOFF), GyroChange::Refused);
    EXPECT_EQ(properties.SetInstrumentFlag(flagType::navTO), GyroChange::Accepted);
    EXPECT_EQ(properties.InstrumentFlag, flagType::navTO);
}

} // namespace
