// A flight flown on from a moment of its record: graded as if it had never stopped.
#include <gtest/gtest.h>

#include "flownFlight.h"
#include "recordedFlight.h"
#include "trainingSession.h"

namespace {

TEST(ResumedFlight, FlownOnFromAnyMomentItEndsAsTheFlightDid)
{
    struct Case {
        ExerciseKind kind;
        double minutes;
        double share; // of the flight before the moment flown on from
    };
    const Case cases[] = {
        {ExerciseKind::RadialOutbound, 3, 0.1}, {ExerciseKind::CourseInbound, 4, 0.5},
        {ExerciseKind::AdfBearing, 4, 0.9},     {ExerciseKind::DmeArc, 5, 0.3},
        {ExerciseKind::Hold, 6, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const FlownFlight flight = flyFlight(c.kind, 21, c.minutes);
        const std::vector<RecordedTick>& ticks = flight.record.ticks;
        const auto moment = static_cast<size_t>(c.share * static_cast<double>(ticks.size() - 1));
        const FlightRecord soFar{{ticks.begin(), ticks.begin() + static_cast<std::ptrdiff_t>(moment) + 1}};
        // The simulation's clock stands an hour after the flight's.
        constexpr double later = 3600;
        TrainingSession session;
        session.resume(regradeFlight(flight.result.exercise, soFar), later);
        std::optional<ExerciseResult> result;
        for (size_t tick = moment + 1; tick < ticks.size() && !result; ++tick) {
            EXPECT_DOUBLE_EQ(session.flightSeconds(ticks[tick].seconds + later), ticks[tick].seconds);
            result = session.observe(recordedState(ticks[tick]), ticks[tick].seconds + later);
        }
        if (!result)
            result = session.abandon("the flight's record ended");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->criteria, flight.result.criteria);
        EXPECT_EQ(result->score, flight.result.score);
        EXPECT_EQ(session.last()->startNumber, 21u);
    }
}

} // namespace
