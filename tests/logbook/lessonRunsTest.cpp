/*
 * Checks how the flights of lessons are gathered into runs and how a lesson's progress is read
 * from those runs. Flights that share a run go through lessonRuns, which counts the steps flown
 * and scored and gives the rounded mean; lessonProgress then looks at the runs of one title. The
 * cases are short lists of flights, two steps to a lesson and a pass mark of 80.
 */
#include <gtest/gtest.h>

#include "lessonRuns.h"

namespace {

using std::chrono::sys_seconds;

const sys_seconds monday{std::chrono::seconds(1798761600)};

LessonFlight flightOf(const std::string& title, const std::string& run, int step, std::optional<int> score, int day,
                      int steps = 2)
{
    return {{title, run, step, steps, 80}, monday + std::chrono::days(day), score};
}

// A half is rounded up: 95 and 90 average 92.5 and count as 93, while 81 and 70 average 75.5 and
// count as 76, still under 80. A step flown twice counts once, so 40 and then 90 on the first step
// leave a mean of 90.
TEST(LessonRuns, ARunPassesWithEveryStepScoredAndItsMeanAtThePassMark)
{
    struct Case {
        const char* name;
        std::vector<LessonFlight> flights;
        int stepsFlown;
        int stepsScored;
        std::optional<int> score;
        bool passed;
    };
    const Case cases[] = {
        {"both steps passed", {flightOf("Holds", "a", 0, 90, 0), flightOf("Holds", "a", 1, 80, 0)}, 2, 2, 85, true},
        {"one step still to fly", {flightOf("Holds", "a", 0, 95, 0)}, 1, 1, 95, false},
        {"a step failed, the mean above the mark",
         {flightOf("Holds", "a", 0, 95, 0), flightOf("Holds", "a", 1, 90, 0)},
         2,
         2,
         93,
         true},
        {"under the pass mark", {flightOf("Holds", "a", 0, 81, 0), flightOf("Holds", "a", 1, 70, 0)}, 2, 2, 76, false},
        {"a step flown again counts by its newest",
         {flightOf("Holds", "a", 0, 40, 0), flightOf("Holds", "a", 1, 90, 0), flightOf("Holds", "a", 0, 90, 1)},
         2,
         2,
         90,
         true},
        {"a step abandoned, no score",
         {flightOf("Holds", "a", 0, 95, 0), flightOf("Holds", "a", 1, std::nullopt, 0)},
         2,
         1,
         95,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LessonRun> runs = lessonRuns(c.flights);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].stepsFlown, c.stepsFlown);
        EXPECT_EQ(runs[0].stepsScored, c.stepsScored);
        EXPECT_EQ(runs[0].score, c.score);
        EXPECT_EQ(runs[0].passed(), c.passed);
    }
}

TEST(LessonRuns, ALessonsProgressIsItsFirstPassAndItsBestCompleteRun)
{
    const std::vector<LessonFlight> flights{
        flightOf("Holds", "a", 0, 60, 0), flightOf("Holds", "a", 1, 60, 0),  flightOf("Arcs", "b", 0, 99, 1),
        flightOf("Holds", "c", 0, 90, 2), flightOf("Holds", "c", 1, 90, 2),  flightOf("Holds", "d", 0, 100, 3),
        flightOf("Holds", "d", 1, 84, 4), flightOf("Holds", "e", 0, 100, 5),
    };
    // Runs come back in the order their first flights stand in the list, so index 3 is run d.
    const std::vector<LessonRun> runs = lessonRuns(flights);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[3].lastUtc, monday + std::chrono::days(4)) << "its newest flight's day";
    const LessonProgress holds = lessonProgress(runs, "Holds");
    EXPECT_TRUE(holds.flown);
    EXPECT_EQ(holds.passedUtc, monday + std::chrono::days(2));
    // Run d averages 100 and 84 to 92 and beats the 90 of run c, which passed first; run e has a
    // 100 but one step of two.
    EXPECT_EQ(holds.bestScore, 92) << "run e is not complete";
    const LessonProgress arcs = lessonProgress(runs, "Arcs");
    EXPECT_TRUE(arcs.flown);
    EXPECT_EQ(arcs.passedUtc, std::nullopt);
    EXPECT_EQ(arcs.bestScore, std::nullopt);
    EXPECT_FALSE(lessonProgress(runs, "Radials").flown);
}

} // namespace
