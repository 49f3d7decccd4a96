#include <gtest/gtest.h>

#include "dmeRate.h"

namespace {

// Samples a distance changing at `knots` (positive: closing) every 50 ms for `seconds`.
void fly(DmeRate& rate, double& time, float& distance, float knots, double seconds, int station = 1)
{
    for (double flown = 0; flown < seconds; flown += 0.05) {
        time += 0.05;
        distance -= static_cast<float>(knots / 3600 * 0.05);
        rate.sample(time, distance, station);
    }
}

TEST(DmeRate, TheRateOverTheLastSecondsAndTheTimeToTheStation)
{
    DmeRate rate;
    double time = 100;
    float distance = 5;
    rate.sample(time, distance, 1);
    fly(rate, time, distance, 120, 0.9);
    EXPECT_EQ(rate.closingKnots(), 0) << "less than a second held";
    EXPECT_EQ(rate.secondsToStation(), -1);

    fly(rate, time, distance, 120, 5);
    EXPECT_NEAR(rate.closingKnots(), 120, 0.5);
    EXPECT_NEAR(rate.secondsToStation(), distance / 120 * 3600, 2);

    fly(rate, time, distance, -90, 5); // turned away: only the last seconds count
    EXPECT_NEAR(rate.closingKnots(), -90, 0.5);
    EXPECT_EQ(rate.secondsToStation(), -1);

    fly(rate, time, distance, 0, 5); // paused, or abeam the station
    EXPECT_NEAR(rate.closingKnots(), 0, 0.5);
    EXPECT_EQ(rate.secondsToStation(), -1);
}

TEST(DmeRate, ACarriedAircraftOrAnotherStationStartsAfresh)
{
    DmeRate rate;
    double time = 0;
    float distance = 8;
    fly(rate, time, distance, 200, 5);
    ASSERT_NEAR(rate.closingKnots(), 200, 1);

    distance -= 3; // carried three miles at once
    rate.sample(time, distance, 1);
    EXPECT_EQ(rate.closingKnots(), 0);
    fly(rate, time, distance, 200, 5);
    ASSERT_NEAR(rate.closingKnots(), 200, 1);

    rate.sample(time, distance, 2); // the same distance to another station is no rate
    EXPECT_EQ(rate.closingKnots(), 0);

    fly(rate, time, distance, 200, 2, 2);
    rate.sample(time, distance - 0.5f, 2); // placed while paused: no time, a change
    EXPECT_EQ(rate.closingKnots(), 0);
}

} // namespace
