#include "practiseNext.h"

#include <array>

namespace {

constexpr int scoresCounted = 3;

struct RecentScores {
    int count = 0;
    int sum = 0;
};

} // namespace

ExerciseKind practiseNext(const std::vector<FlightSummary>& flights)
{
    std::array<RecentScores, exerciseKindCount> recent{};
    for (const FlightSummary& flight : flights) {
        RecentScores& kind = recent[static_cast<size_t>(flight.exercise)];
        if (kind.count < scoresCounted) {
            ++kind.count;
            // A flight without a score, abandoned or not graded, counts as 0: leaving it out
            // would reward giving an exercise up.
            kind.sum += flight.score.value_or(0);
        }
    }
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        if (recent[static_cast<size_t>(kind)].count == 0)
            return static_cast<ExerciseKind>(kind);
    int weakest = 0;
    for (int kind = 1; kind < exerciseKindCount; ++kind) {
        const RecentScores& candidate = recent[static_cast<size_t>(kind)];
        const RecentScores& best = recent[static_cast<size_t>(weakest)];
        // The means compared as fractions, so that equal means tie exactly.
        if (candidate.sum * best.count < best.sum * candidate.count)
            weakest = kind;
    }
    return static_cast<ExerciseKind>(weakest);
}

std::string practiseNextRule()
{
    return "Practise next picks an exercise you have never flown, else the one whose last three scores have the "
           "lowest mean; a flight without a score counts as 0.";
}
