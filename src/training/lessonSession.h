#pragma once

#include <string>
#include <vector>

#include "grader.h"
#include "lesson.h"

// One run through a lesson: its steps flown in order, each step's newest flight kept for the
// summary. A step abandoned or not graded is flown again before the next.
class LessonSession {
public:
    // `run` tells this run's flights apart from another run's in the logbook.
    LessonSession(Lesson lesson, std::string run);

    const Lesson& lesson() const { return lesson_; }
    const std::string& run() const { return run_; }
    // The step to fly next, from 0; the step count once every step is flown.
    int stepIndex() const { return static_cast<int>(results_.size()); }
    bool finished() const { return results_.size() == lesson_.steps.size(); }
    const LessonStep& step() const { return lesson_.steps.at(results_.size()); }
    // A flight of the step to fly next; a scored one moves on to the step after it.
    void record(const ExerciseResult& result);
    // The step flown last, to fly again; its flight no longer counts.
    void again();
    const std::vector<ExerciseResult>& results() const { return results_; }
    LessonScore score() const { return lessonScore(lesson_, results_); }

private:
    Lesson lesson_;
    std::string run_;
    std::vector<ExerciseResult> results_;
};
