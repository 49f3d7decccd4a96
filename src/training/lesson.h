#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exercises.h"
#include "grader.h"
#include "standards.h"

// The newest lesson file format this trainer reads and writes.
inline constexpr int lessonFormatVersion = 1;

// A start a lesson sets out in full: where the aircraft is and how it flies, and the task's own
// figures. Angles are degrees, distances nautical miles, speeds knots.
struct LessonStart {
    int station = 1;     // 1 or 2
    double radial = 0;   // the aircraft lies on this radial of the station,
    double distance = 0; // ... this far from it
    double heading = 0;
    int airspeed = 120;
    int windDirection = 0; // blowing from; 0 and 360 are both north
    int windSpeed = 0;
    int obs = 0;
    int course = 0;         // the radial, the course, the QDM or the hold's inbound course
    int goalDistance = 0;   // radial outbound: it ends this far out
    bool rightTurns = true; // the hold's turns; round the arc, clockwise
    int arcRadius = 0;
    int fromRadial = 0;
    int toRadial = 0;

    friend bool operator==(const LessonStart&, const LessonStart&) = default;
};

struct LessonStep {
    ExerciseKind kind = ExerciseKind::RadialOutbound;
    std::optional<uint32_t> startNumber; // the drawn start; else `start`
    LessonStart start;
    std::string note; // for the brief
    // Figures tighter than the standard's, by the names lessonLimits.h gives them.
    std::map<std::string, double> limits;

    friend bool operator==(const LessonStep&, const LessonStep&) = default;
};

struct Lesson {
    int formatVersion = lessonFormatVersion;
    std::string title;
    std::string author;
    std::string description;
    Standard standard = Standard::Trainer;
    int passMark = 80; // the least mean score of the steps that passes the lesson
    std::vector<LessonStep> steps;

    friend bool operator==(const Lesson&, const Lesson&) = default;
};

// The exercise a step sets, over the stations as the state has them, graded under the lesson's
// standard with the step's tighter figures.
Exercise exerciseForStep(const LessonStep& step, const Lesson& lesson, const SimulationState& state);

// The situation now as a start from the station: the aircraft's radial and distance (to a
// hundredth), heading, speed, wind and OBS; the task's own figures are left at their defaults.
LessonStart startHere(const SimulationState& state, int station);

struct LessonScore {
    std::optional<int> score; // the mean of the steps' scores, once every step has one
    bool passed = false;      // every step scored and the mean at least the pass mark
};
// A lesson flown: its steps' results, in order.
LessonScore lessonScore(const Lesson& lesson, const std::vector<ExerciseResult>& results);
