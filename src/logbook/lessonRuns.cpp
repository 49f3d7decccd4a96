/*
 * Gathers single lesson flights into runs, and runs into a pilot's progress in one lesson. A
 * flight later in the list replaces an earlier one of the same run and step, so the flights must
 * come oldest first, as Logbook::lessonFlights gives them.
 */
#include "lessonRuns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

bool LessonRun::passed() const { return complete() && *score >= passMark; }

std::vector<LessonRun> lessonRuns(const std::vector<LessonFlight>& flights)
{
    std::vector<LessonRun> runs;
    std::vector<std::map<int, const LessonFlight*>> newestOfSteps; // the runs'
    for (const LessonFlight& flight : flights) {
        const auto found = std::ranges::find(runs, flight.lesson.run, &LessonRun::run);
        const auto index = static_cast<size_t>(found - runs.begin());
        if (found == runs.end()) {
            runs.push_back({flight.lesson.title, flight.lesson.run, flight.startUtc, flight.lesson.stepCount, 0, 0,
                            std::nullopt, flight.lesson.passMark});
            newestOfSteps.emplace_back();
        }
        runs[index].lastUtc = std::max(runs[index].lastUtc, flight.startUtc);
        // Points into the caller's list, which stays unchanged while the runs are worked out.
        newestOfSteps[index][flight.lesson.step] = &flight;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        LessonRun& run = runs[i];
        std::vector<int> scores;
        for (const auto& [step, flight] : newestOfSteps[i]) {
            // Steps count from 0, so a run of three steps has 0, 1 and 2. The number of steps is
            // that of the run's first flight.
            if (step >= run.stepCount)
                continue;
            ++run.stepsFlown;
            if (flight->score)
                scores.push_back(*flight->score);
        }
        run.stepsScored = static_cast<int>(scores.size());
        // The 0.0 makes the sum a double, and halves round up: 80 and 85 give 82.5, so 83. Without
        // scores the run keeps none, as there is nothing to divide by.
        if (!scores.empty())
            run.score = static_cast<int>(
                std::lround(std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size())));
    }
    return runs;
}

LessonProgress lessonProgress(const std::vector<LessonRun>& runs, const std::string& title)
{
    LessonProgress progress;
    for (const LessonRun& run : runs) {
        if (run.title != title)
            continue;
        progress.flown = true;
        if (run.passed() && (!progress.passedUtc || run.lastUtc < *progress.passedUtc))
            progress.passedUtc = run.lastUtc;
        if (run.complete() && (!progress.bestScore || *run.score > *progress.bestScore))
            progress.bestScore = run.score;
    }
    return progress;
}
