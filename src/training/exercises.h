#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simulationState.h"
#include "standards.h"

enum class ExerciseKind : uint8_t { RadialOutbound, CourseInbound, AdfBearing, DmeArc, Hold };
inline constexpr int exerciseKindCount = 5;

// Where an exercise starts, set through the operations a random start uses.
struct ExerciseStart {
    float aircraftX = 0;
    float aircraftY = 0;
    float heading = 0;
    float airspeed = 120;
    int16_t windSpeed = 0;     // knots
    int16_t windDirection = 0; // degrees the wind blows from
    float obsCourse = 0;

    friend bool operator==(const ExerciseStart&, const ExerciseStart&) = default;
};

// One set task: what is asked and where it starts. A start number always gives the same one.
struct Exercise {
    ExerciseKind kind = ExerciseKind::RadialOutbound;
    uint32_t startNumber = 0;
    int station = 1;     // 1 or 2
    int askedCourse = 0; // the radial (outbound), the course (inbound) or the QDM, 0..359
    float goalMiles = 0; // the outbound exercise ends this far from the station
    // The arc: its distance, the radials it runs between and its way round; the hold's turns
    // are right ones when clockwise.
    float arcMiles = 0;
    int fromRadial = 0;
    int toRadial = 0;
    bool clockwise = true;
    ExerciseStart start;
    Standard standard = Standard::Trainer; // graded against its limits
    // A lesson's tighter figures in place of the standard's; none: the standard's own.
    std::optional<StandardLimits> limits;

    friend bool operator==(const Exercise&, const Exercise&) = default;
};

// Whether a place lies where an exercise may start or go: the grid and a margin a mile short of
// the one the grader ends an exercise at.
bool withinStartArea(float x, float y, float speedScale);
// The exercise of this kind for a start number, over the stations as the state has them.
Exercise makeExercise(ExerciseKind kind, uint32_t startNumber, const SimulationState& state);
// What the exercise is graded by: its own limits, or else its standard's.
const StandardLimits& gradedLimits(const Exercise& exercise);
// Sets the state to the exercise's start through the operations a random start uses: place,
// heading, speed, no turn, wind, OBS course and station.
void applyExerciseStart(SimulationState& state, const Exercise& exercise);

// The menu's name of the kind.
std::string exerciseTitle(ExerciseKind kind);
// The task in a pilot's words.
std::string exerciseTask(const Exercise& exercise);
// The wind of the start, "Wind 340° at 18 kt" or "Wind calm".
std::string exerciseWind(const Exercise& exercise);
// The tolerances graded under the standard, one line each.
std::string exerciseTolerances(ExerciseKind kind, Standard standard = Standard::Trainer);
// ... by the limits the exercise is graded by.
std::string exerciseTolerances(const Exercise& exercise);
