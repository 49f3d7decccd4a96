#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "grader.h"
#include "whereAmI.h"

// One line of a session's results: an exercise flown, or a series of "where am I?" drills.
struct ResultRow {
    std::string startedUtc; // "2026-12-25T21:40:00Z"; empty when not known
    std::string pilot;
    std::string title;
    std::string task;         // in a pilot's words
    std::string standard;     // graded against, "FAA IR ACS"; empty for the drills
    std::string standardTask; // "FAA IR ACS, Area V Task A"; empty where the standard names none
    std::optional<uint32_t> startNumber;
    std::optional<int> score;
    std::string outcome; // "passed", "failed", "abandoned", "not graded", "7 of 10 within 0.50 NM"
    std::string reason;
    std::optional<double> seconds;
    std::optional<double> establishedAfter;
    std::vector<Criterion> criteria;
};

ResultRow exerciseRow(const ExerciseResult& result);
// The drills answered so far; their figures are shown, not graded.
ResultRow drillRow(const DrillSeries& series);

// The rows as comma-separated values, a header line first: the common columns, then for every
// criterion any row has, its measured value, target, limit and verdict, each with its unit; a
// figure a row never measured, or that its exercise does not have, is left empty.
std::string resultsCsv(const std::vector<ResultRow>& rows);
