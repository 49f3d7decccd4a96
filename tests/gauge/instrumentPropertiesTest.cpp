/*
 * Writes values to the setters of a bare InstrumentProperties and checks three things: whether the
 * write counts as a change, what value is stored, and which whole number is derived from it. A
 * setter compares the new value with the old one at the resolution it works in, such as whole
 * degrees or tenths, and answers Refused when nothing would differ. State carries over from write
 * to write on one object, so the order of writes within a test matters. The heading tests run from
 * a table, the others in line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "instrumentProperties.h"

namespace {

struct Write {
    float value = 0;
    PropertyChange expected = PropertyChange::Accepted;
};

// The writes go in order to one object, and the last two fields describe that object after the
// final write. They differ on purpose: heading is the value kept as written or folded, headingDeg
// the whole degree from 0 to 359 derived from it.
struct HeadingCase {
    const char* name;
    InstrumentKind kind;
    std::vector<Write> writes;
    float heading;
    int headingDeg;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const HeadingCase& c, std::ostream* out) { *out << c.name; }

class HeadingFolding : public testing::TestWithParam<HeadingCase> { };

TEST_P(HeadingFolding, StoresTheFoldedValueAndRefusesTheSameWholeDegree)
{
    const HeadingCase& c = GetParam();
    InstrumentProperties properties;
    // The kind must be set before the first write, because it decides how a heading is folded: 270
    // gives 270 degrees on most faces, 90 on Wind, and nothing at all on Test.
    properties.instrument = c.kind;
    for (const Write& write : c.writes)
        EXPECT_EQ(properties.setHeading(write.value), write.expected) << "writing " << write.value;
    // Compared with a tolerance of a few units in the last place, since a negative heading is
    // stored after float arithmetic (-10 becomes 350).
    EXPECT_FLOAT_EQ(properties.heading, c.heading);
    EXPECT_EQ(properties.headingDeg, c.headingDeg);
}

constexpr auto accepted = PropertyChange::Accepted;
constexpr auto refused = PropertyChange::Refused;

// A new object stands at 0 degrees, so 359.6, which rounds to 360 and folds to 0, is refused at
// first but accepted after 10. One turn is added to a negative value, once only: -400 is stored as
// -40, and its magnitude gives 40 degrees. Values above a circle are stored as written and only
// the degree is reduced: 370 gives 10, and 1e9 leaves 280. Wind counts the other way, 360 - 270 =
// 90; its two north cases write 270 first, as north would otherwise be refused as no change.
INSTANTIATE_TEST_SUITE_P(
    InstrumentProperties, HeadingFolding,
    testing::Values(
        HeadingCase{"RoundsUpToNorthThenIgnoresTheSameDegree",
                    InstrumentKind::HeadingIndicator,
                    {{10, accepted}, {359.6f, accepted}, {0.4f, refused}},
                    359.6f,
                    0},
        HeadingCase{"StartingAtNorthRefusesNorth", InstrumentKind::HeadingIndicator, {{359.6f, refused}}, 0, 0},
        HeadingCase{"NegativeIsTakenFromTheFullCircle", InstrumentKind::HeadingIndicator, {{-10, accepted}}, 350, 350},
        HeadingCase{"BeyondACircleIsStoredUnreduced", InstrumentKind::Vor, {{370, accepted}}, 370, 10},
        HeadingCase{"BelowMinusACircleFoldsByMagnitude", InstrumentKind::Adf, {{-400, accepted}}, -40, 40},
        HeadingCase{
            "HalfDegreeRoundsToEven", InstrumentKind::HeadingIndicator, {{2.5f, accepted}, {3.5f, accepted}}, 3.5f, 4},
        HeadingCase{"FarBeyondAnyIntFolds", InstrumentKind::HeadingIndicator, {{1e9f, accepted}}, 1e9f, 280},
        HeadingCase{"WindKeepsTheReversedAngle", InstrumentKind::Wind, {{270, accepted}}, 270, 90},
        HeadingCase{"WindFromNorthAtZero", InstrumentKind::Wind, {{270, accepted}, {0, accepted}}, 0, 0},
        HeadingCase{"WindFromNorthAt360", InstrumentKind::Wind, {{270, accepted}, {360, accepted}}, 360, 0},
        HeadingCase{"WindNegative", InstrumentKind::Wind, {{-90, accepted}}, -90, 90},
        HeadingCase{"TestFaceIgnoresHeading", InstrumentKind::Test, {{90, refused}}, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Only the range of the derived degree is fixed here, not whether such a write is accepted or
// which degree it gives. The object is kept through all four values, so each write also starts
// from what the one before left behind.
TEST(InstrumentProperties, NonFiniteAndExtremeHeadingsStayInRange)
{
    const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // Wind derives its degree by its own reversed rule, so it is tried beside an ordinary face.
    for (const InstrumentKind kind : {InstrumentKind::HeadingIndicator, InstrumentKind::Wind}) {
        InstrumentProperties properties;
        properties.instrument = kind;
        for (const float value : values) {
            properties.setHeading(value);
            EXPECT_GE(properties.headingDeg, 0) << value;
            EXPECT_LT(properties.headingDeg, 360) << value;
        }
    }
}

TEST(InstrumentProperties, HeadingBugFoldsIntoOneCircle)
{
    struct Case {
        int16_t value;
        int16_t stored;
    };
    // -90 gains one turn and becomes 270, but far below a circle the magnitude counts: -32768 +
    // 360 = -32408, and 32408 less 90 turns is 8, not the 352 of a true modulo. 32767 less 91
    // turns is 7.
    const Case cases[] = {{-90, 270}, {400, 40}, {360, 0}, {-360, 0}, {-32768, 8}, {32767, 7}};
    for (const Case& c : cases) {
        InstrumentProperties properties;
        // Starts from a bug that no case folds to. From the initial 0, the cases 360 and -360
        // would be refused as unchanged.
        properties.headingBug = 123;
        EXPECT_EQ(properties.setHeadingBug(c.value), PropertyChange::Accepted) << c.value;
        EXPECT_EQ(properties.headingBug, c.stored) << c.value;
    }
    InstrumentProperties properties;
    // 360 folds to 0, which a new object already holds.
    EXPECT_EQ(properties.setHeadingBug(360), PropertyChange::Refused);
}

// Unlike a heading, a negative bearing gains no turn: -90 means 90 degrees, not 270.
TEST(InstrumentProperties, AdfBearingTakesTheMagnitudeAndKeepsTheWrittenValue)
{
    InstrumentProperties properties;
    EXPECT_EQ(properties.setAdfBearing(-90), PropertyChange::Accepted);
    EXPECT_EQ(properties.adfDeg, 90);
    EXPECT_FLOAT_EQ(properties.adfBearing, -90);
    // 90.4 rounds to the 90 degrees already shown, and a refused write must leave the stored -90
    // alone.
    EXPECT_EQ(properties.setAdfBearing(90.4f), PropertyChange::Refused);
    EXPECT_FLOAT_EQ(properties.adfBearing, -90);
    // Rounding comes before folding: 449.6 becomes 450, then 90, the degree already held. 450.6
    // becomes 451, then 91, a change.
    EXPECT_EQ(properties.setAdfBearing(449.6f), PropertyChange::Refused);
    EXPECT_EQ(properties.setAdfBearing(450.6f), PropertyChange::Accepted);
    EXPECT_EQ(properties.adfDeg, 91);
}

TEST(InstrumentProperties, DeltaAndDistanceChangeByTenths)
{
    InstrumentProperties properties;
    EXPECT_EQ(properties.setVorDeviation(1.21f), PropertyChange::Accepted);
    EXPECT_EQ(properties.setVorDeviation(1.23f), PropertyChange::Refused);
    EXPECT_FLOAT_EQ(properties.vorDeviation, 1.21f);
    EXPECT_EQ(properties.setVorDeviation(0.04f), PropertyChange::Accepted);
    EXPECT_EQ(properties.setVorDeviation(0), PropertyChange::Refused);

    // From the initial 0 the same 0.04 is no change, so the distance stays exactly 0.
    EXPECT_EQ(properties.setDmeDistance(0.04f), PropertyChange::Refused);
    EXPECT_FLOAT_EQ(properties.dmeDistance, 0);
    EXPECT_EQ(properties.setDmeDistance(12.34f), PropertyChange::Accepted);
    // 12.34 and 12.26 both round to 123 tenths; cutting off the decimals would give 122 for the
    // second and accept it.
    EXPECT_EQ(properties.setDmeDistance(12.26f), PropertyChange::Refused);
    EXPECT_FLOAT_EQ(properties.dmeDistance, 12.34f);
    // Ten times the largest float is beyond any integer type.
    EXPECT_EQ(properties.setDmeDistance(std::numeric_limits<float>::max()), PropertyChange::Accepted);
    EXPECT_EQ(properties.setDmeDistance(std::numeric_limits<float>::max()), PropertyChange::Refused);
}

TEST(InstrumentProperties, WindSpeedAndFlagCompareExactly)
{
    InstrumentProperties properties;
    EXPECT_EQ(properties.setWindSpeed(-15), PropertyChange::Accepted);
    EXPECT_EQ(properties.windSpeed, 15);
    EXPECT_EQ(properties.setWindSpeed(15), PropertyChange::Refused);
    // The sign is dropped, but 32768 is one more than a signed 16-bit number holds, so the speed
    // stops at 32767.
    EXPECT_EQ(properties.setWindSpeed(-32768), PropertyChange::Accepted);
    EXPECT_EQ(properties.windSpeed, 32767);

    EXPECT_EQ(properties.setInstrumentFlag(NavFlag::Off), PropertyChange::Refused);
    EXPECT_EQ(properties.setInstrumentFlag(NavFlag::To), PropertyChange::Accepted);
    EXPECT_EQ(properties.instrumentFlag, NavFlag::To);
}

TEST(InstrumentProperties, CourseAndDmeRateChangeByWholeDegreesKnotsAndSeconds)
{
    InstrumentProperties p;
    EXPECT_EQ(p.setCourse(-90), PropertyChange::Accepted);
    // A course is stored folded, so both the value and the degree read 270. Later 719.6 rounds to
    // 720 and folds to 0.
    EXPECT_EQ(p.courseDeg, 270);
    EXPECT_FLOAT_EQ(p.course, 270);
    EXPECT_EQ(p.setCourse(270.4f), PropertyChange::Refused);
    EXPECT_EQ(p.setCourse(719.6f), PropertyChange::Accepted);
    EXPECT_EQ(p.courseDeg, 0);

    EXPECT_EQ(p.setDmeSpeed(119.6f), PropertyChange::Accepted);
    EXPECT_EQ(p.dmeKnots, 120);
    EXPECT_EQ(p.setDmeSpeed(120.4f), PropertyChange::Refused);
    // Speeds keep their sign but are held at -99999, far short of what the float asks for. NaN
    // then counts as 0, which is a change from that limit.
    EXPECT_EQ(p.setDmeSpeed(-1e30f), PropertyChange::Accepted);
    EXPECT_EQ(p.dmeKnots, -99999);
    EXPECT_EQ(p.setDmeSpeed(std::nanf("")), PropertyChange::Accepted);
    EXPECT_EQ(p.dmeKnots, 0);

    // -1 stands for no time to show, and a new object starts there.
    EXPECT_EQ(p.dmeSeconds, -1);
    EXPECT_EQ(p.setDmeTime(141.4f), PropertyChange::Accepted);
    EXPECT_EQ(p.dmeSeconds, 141);
    EXPECT_EQ(p.setDmeTime(140.6f), PropertyChange::Refused);
    // A negative time, one that is far too long and NaN all end at -1. The answers are not
    // checked, since only the first of these writes moves away from 141.
    for (const float none : {-5.0f, 1e9f, std::nanf("")}) {
        p.setDmeTime(none);
        EXPECT_EQ(p.dmeSeconds, -1) << none;
    }
}

} // namespace
