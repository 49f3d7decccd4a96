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
    int stepsPassed = 0;
    std::optional<int> score; // the mean of its steps' scores; none before one is scored
    int passMark = 0;
    // Every step flown and passed, and the score at the pass mark or above.
    bool passed() const;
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
