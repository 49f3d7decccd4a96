#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class ExerciseKind : uint8_t;

enum class Standard : uint8_t { Trainer, FaaInstrument, EasaInstrument, PrivatePilot };
inline constexpr int standardCount = 4;

// One figure a grader judges by. `trainers` is set where the standard names none and the
// trainer's own figure stands in for it.
struct Limit {
    double value = 0;
    bool trainers = false;

    float figure() const { return static_cast<float>(value); }

    friend bool operator==(const Limit&, const Limit&) = default;
};

// What a standard bounds, one figure for each thing the graders judge. Degrees count off the
// asked radial or course, miles off the ADF exercise's track or off the arc's distance.
struct StandardLimits {
    Limit obsDegrees;                    // the OBS off the asked course when established
    Limit establishSeconds;              // from the start to established
    Limit interceptDegrees;              // established within, and overshot by less
    Limit interceptMiles;                // ... on the ADF exercise
    Limit trackDegrees;                  // tracking once established, most of the time
    Limit trackMiles;                    // ... on the ADF exercise
    Limit largestDegrees;                // never reached once established
    Limit largestMiles;                  // ... on the ADF exercise
    Limit windCorrectionDegrees;         // flown against needed
    Limit arcMiles;                      // off the arc's distance, most of the arc
    Limit arcLargestMiles;               // never this far off it
    Limit holdCourseDegrees;             // the hold's inbound course
    Limit holdLegSeconds;                // the hold's legs
    Limit holdLegLeewaySeconds;          // the inbound leg's time off its length
    Limit rateOneShare;                  // of the hold's turning time at rate one
    bool identifyStation = false;        // the station identified by its Morse ident before established
    std::optional<float> headingDegrees; // a heading held, where the standard sets one; no exercise grades it alone

    friend bool operator==(const StandardLimits&, const StandardLimits&) = default;
};

// The standard's limits; the Trainer's are the trainer's own tolerances.
const StandardLimits& standardLimits(Standard standard);
// The menu's name, "FAA instrument rating (ACS)".
std::string standardTitle(Standard standard);
// The short name for the brief and a table, "FAA IR ACS".
std::string standardShortName(Standard standard);
// The standard's task an exercise of this kind is graded as, "FAA IR ACS, Area V Task A"; empty
// where the standard names none.
std::string standardTask(Standard standard, ExerciseKind kind);
// What an exercise of this kind is graded against, for the brief, the panel and the debrief:
// "Graded against FAA instrument rating (ACS): FAA IR ACS, Area V Task A".
std::string gradedAgainstText(Standard standard, ExerciseKind kind);
