/*
 * Checks which exercise practiseNext suggests from a pilot's past flights, and the sentence that
 * practiseNextRule gives for that choice. Each table case lists kinds and scores, newest first;
 * flightsOf turns them into logbook summaries, and the suggested kind is compared with the
 * expected one.
 */
#include <gtest/gtest.h>

#include "practiseNext.h"

namespace {

using enum ExerciseKind;

// A flight of the kind with this score; none for a flight without one.
struct Flown {
    ExerciseKind kind;
    std::optional<int> score;
};

// Newest first, as the logbook lists them.
std::vector<FlightSummary> flightsOf(const std::vector<Flown>& flown)
{
    std::vector<FlightSummary> flights;
    for (const Flown& f : flown) {
        FlightSummary summary;
        summary.exercise = f.kind;
        summary.score = f.score;
        // This tests whether a score is present, not its value, so a score of 0 still counts as
        // "passed".
        summary.outcome = f.score ? "passed" : "abandoned";
        flights.push_back(summary);
    }
    return flights;
}

// Every kind flown once with this score, newest first.
std::vector<Flown> allOnceAt(int score)
{
    return {{Hold, score}, {DmeArc, score}, {AdfBearing, score}, {CourseInbound, score}, {RadialOutbound, score}};
}

// The left operand goes in front, so the joined list stays newest first and its entries fill the
// last three before the older ones do.
std::vector<Flown> operator+(std::vector<Flown> newer, const std::vector<Flown>& older)
{
    newer.insert(newer.end(), older.begin(), older.end());
    return newer;
}

TEST(PractiseNext, PicksTheFirstNeverFlownElseTheLowestMeanOfTheLastThree)
{
    struct Case {
        const char* name;
        std::vector<Flown> flights;
        ExerciseKind expected;
    };
    // Means are worked out per kind. In "only the last three count", Hold averages 90 over its
    // newest three but about 61 over all six, so AdfBearing wins with 87.5. In the abandoned case,
    // AdfBearing gets (0 + 100 + 100) / 3, about 67, below the others' 70; skipping the empty
    // score would give 90.
    const Case cases[] = {
        {"nothing flown: the menu's first", {}, RadialOutbound},
        {"the first never flown in the menu's order", {{RadialOutbound, 20}, {AdfBearing, 10}}, CourseInbound},
        {"never flown beats any low score",
         {{RadialOutbound, 0}, {CourseInbound, 0}, {AdfBearing, 0}, {DmeArc, 0}},
         Hold},
        {"all alike: the menu's first", allOnceAt(80), RadialOutbound},
        {"the lowest single score", std::vector<Flown>{{DmeArc, 40}} + allOnceAt(80), DmeArc},
        {"only the last three count",
         std::vector<Flown>{{Hold, 90}, {Hold, 90}, {Hold, 90}, {Hold, 0}, {Hold, 0}, {AdfBearing, 80}} + allOnceAt(95),
         AdfBearing},
        {"fewer than three: the mean of those flown",
         std::vector<Flown>{
             {Hold, 70}, {RadialOutbound, 60}, {CourseInbound, 60}, {AdfBearing, 60}, {DmeArc, 60}, {Hold, 70}},
         RadialOutbound},
        {"an abandoned flight counts as 0",
         std::vector<Flown>{{AdfBearing, std::nullopt}, {AdfBearing, 100}, {AdfBearing, 100}} + allOnceAt(70),
         AdfBearing},
        {"a tie goes to the menu's order",
         std::vector<Flown>{{Hold, 50}, {Hold, 70}, {DmeArc, 60}, {DmeArc, 60}} + allOnceAt(90), DmeArc},
        {"equal means of different counts tie",
         std::vector<Flown>{{Hold, 60}, {CourseInbound, 60}, {CourseInbound, 60}, {CourseInbound, 60}}
             + std::vector<Flown>{{RadialOutbound, 100}, {AdfBearing, 100}, {DmeArc, 100}},
         CourseInbound},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every failing case by its name.
    for (const Case& c : cases)
        EXPECT_EQ(practiseNext(flightsOf(c.flights)), c.expected) << c.name;
}

TEST(PractiseNext, TheRuleSaysBothStepsInOneSentence)
{
    const std::string rule = practiseNextRule();
    // Only key phrases are pinned, so the wording around them can change.
    EXPECT_NE(rule.find("never flown"), std::string::npos) << rule;
    EXPECT_NE(rule.find("last three scores"), std::string::npos) << rule;
    EXPECT_EQ(rule.find('\n'), std::string::npos) << rule;
    EXPECT_EQ(rule.back(), '.');
}

} // namespace
