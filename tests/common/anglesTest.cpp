/*
 * Checks the angle helpers against tables of whole turns, negative angles and the edges where a
 * fold changes sign. Results are compared exactly, so one that is a single rounding step off
 * fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "angles.h"

namespace {

TEST(Angles, WrapDegreesLandsInOneTurnExactly)
{
    // -1e-10 is lost when added to 360 in a float, so a plain addition would give 360, which lies
    // outside the turn; the table demands 0.
    const struct {
        float degrees;
        float wrapped;
    } cases[] = {
        {0, 0},
        {359.5f, 359.5f},
        {360, 0},
        {725.25f, 5.25f},
        {-90, 270},
        {-720, 0},
        {-1e-10f, 0},
        {0.123456f, 0.123456f},
        {360.123456f, std::fmod(360.123456f, 360.0f)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapDegrees(c.degrees), c.wrapped) << c.degrees;
}

TEST(Angles, SignedDegreesFoldsIntoAHalfTurnEitherWay)
{
    // Half a turn has one form, +180: -180 and 540 both fold to it, while 181 becomes 181 - 360 =
    // -179.
    const struct {
        float degrees;
        float folded;
    } cases[] = {
        {0, 0}, {180, 180}, {181, -179}, {-180, 180}, {-181, 179}, {540, 180}, {-359, 1}, {350, -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(signedDegrees(c.degrees), c.folded) << c.degrees;
    // A small difference keeps the precision of a float near a whole turn, not its own.
    EXPECT_EQ(signedDegrees(0.123456f), (0.123456f + 360.0f) - 360.0f);
    EXPECT_NE(signedDegrees(0.123456f), 0.123456f);
}

TEST(Angles, ThreeDigitsAndCompassDigits)
{
    // The two texts differ only at whole turns.
    const struct {
        int degrees;
        std::string threeDigits;
        std::string compassDigits;
    } cases[] = {
        {0, "000", "360"},   {5, "005", "005"},   {45, "045", "045"},  {359, "359", "359"},
        {360, "000", "360"}, {365, "005", "005"}, {-90, "270", "270"}, {-360, "000", "360"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(threeDigits(c.degrees), c.threeDigits) << c.degrees;
        EXPECT_EQ(compassDigits(c.degrees), c.compassDigits) << c.degrees;
    }
}

} // namespace
