#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "logbook.h"

// One run through a lesson as its flights stand: a step flown again counts by its newest flight.
struct LessonRun {
    std::string title;
    std::string run;
    std::chrono::sys_seconds lastUtc; // its newest flight's start
    int stepCount = 1;
    int stepsFlown = 0;
    int stepsScored = 0;      // not abandoned, nor stopped
    std::optional<int> score; // the mean of its steps' scores; none before one is scored
    int passMark = 0;
    // Every step flown, each with a score, and their mean at the pass mark or above, as the
    // lesson's summary judges it.
    bool passed() const;
    bool complete() const { return stepsFlown == stepCount && stepsScored == stepCount; }
};

// The runs in the order they were first flown.
std::vector<LessonRun> lessonRuns(const std::vector<LessonFlight>& flights);

// A lesson on a pilot's way through a course.
struct LessonProgress {
    bool flown = false;
    std::optional<std::chrono::sys_seconds> passedUtc; // when a run first passed it
    std::optional<int> bestScore;                      // of its complete runs
};
LessonProgress lessonProgress(const std::vector<LessonRun>& runs, const std::string& title);
