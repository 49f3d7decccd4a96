#include "standards.h"

#include <array>

#include "exercises.h"
#include "tolerances.h"

namespace {

constexpr Limit set(double value) { return {value, false}; }
// The standard names no figure here: the trainer's stands in.
constexpr Limit trainers(double value) { return {value, true}; }

// Every standard's limits, in the order of Standard.
constexpr std::array<StandardLimits, standardCount> table{{
    // Trainer: the trainer's own tolerances, none of them a stand-in.
    {
        .obsDegrees = set(tolerances::obsDegrees),
        .establishSeconds = set(tolerances::establishSeconds),
        .interceptDegrees = set(tolerances::halfScaleDegrees),
        .interceptMiles = set(tolerances::halfScaleMiles),
        .trackDegrees = set(tolerances::threeQuarterScaleDegrees),
        .trackMiles = set(tolerances::threeQuarterScaleMiles),
        .largestDegrees = set(tolerances::fullScaleDegrees),
        .largestMiles = set(tolerances::fullScaleMiles),
        .windCorrectionDegrees = set(tolerances::windCorrectionDegrees),
        .arcMiles = set(tolerances::arcHoldMiles),
        .arcLargestMiles = set(tolerances::arcLimitMiles),
        .holdCourseDegrees = set(tolerances::threeQuarterScaleDegrees),
        .holdLegSeconds = set(tolerances::holdLegSeconds),
        .holdLegLeewaySeconds = set(tolerances::holdLegLeewaySeconds),
        .rateOneShare = set(tolerances::rateOneShare),
        .headingDegrees = std::nullopt,
    },
    // FAA instrument rating, FAA-S-ACS-8C.
    {
        .obsDegrees = trainers(tolerances::obsDegrees),
        .establishSeconds = trainers(tolerances::establishSeconds),
        .interceptDegrees = trainers(tolerances::halfScaleDegrees),
        .interceptMiles = trainers(tolerances::halfScaleMiles),
        // Area V Task A: the course or radial within three-quarter scale, 7.5° of a VOR's 10°.
        .trackDegrees = set(tolerances::threeQuarterScaleDegrees),
        // Area V Task A bounds the ADF's bearing in degrees (5°); the exercise is graded across the track.
        .trackMiles = trainers(tolerances::threeQuarterScaleMiles),
        .largestDegrees = trainers(tolerances::fullScaleDegrees),
        .largestMiles = trainers(tolerances::fullScaleMiles),
        .windCorrectionDegrees = trainers(tolerances::windCorrectionDegrees),
        // Area V Task A: a DME arc within ±1 NM.
        .arcMiles = set(1),
        .arcLargestMiles = set(1),
        // Area III Task B: the holding course within three-quarter scale.
        .holdCourseDegrees = set(tolerances::threeQuarterScaleDegrees),
        // Area III Task B: legs of one minute at or below 14,000 ft.
        .holdLegSeconds = set(tolerances::holdLegSeconds),
        .holdLegLeewaySeconds = trainers(tolerances::holdLegLeewaySeconds),
        .rateOneShare = trainers(tolerances::rateOneShare),
        // Area V Task A: the navigation facility tuned and identified.
        .identifyStation = true,
        // Area III Task B: headings ±10° in the hold.
        .headingDegrees = 10,
    },
    // EASA instrument rating skill test, Part-FCL Appendix 7.
    {
        .obsDegrees = trainers(tolerances::obsDegrees),
        .establishSeconds = trainers(tolerances::establishSeconds),
        .interceptDegrees = trainers(tolerances::halfScaleDegrees),
        .interceptMiles = trainers(tolerances::halfScaleMiles),
        // Appendix 7, flight test tolerances: tracking on radio aids ±5°.
        .trackDegrees = set(5),
        // Appendix 7 bounds tracking in degrees; the ADF exercise is graded across the track.
        .trackMiles = trainers(tolerances::threeQuarterScaleMiles),
        .largestDegrees = trainers(tolerances::fullScaleDegrees),
        .largestMiles = trainers(tolerances::fullScaleMiles),
        .windCorrectionDegrees = trainers(tolerances::windCorrectionDegrees),
        // Appendix 7, flight test tolerances: a DME arc ±1 NM.
        .arcMiles = set(1),
        .arcLargestMiles = set(1),
        // Appendix 7: the hold's inbound course is tracking on a radio aid, ±5°.
        .holdCourseDegrees = set(5),
        .holdLegSeconds = trainers(tolerances::holdLegSeconds),
        .holdLegLeewaySeconds = trainers(tolerances::holdLegLeewaySeconds),
        .rateOneShare = trainers(tolerances::rateOneShare),
        // Appendix 7: the navigation aids selected and identified.
        .identifyStation = true,
        // Appendix 7, flight test tolerances: heading ±5°.
        .headingDegrees = 5,
    },
    // Private pilot: the EASA PPL skill test (Part-FCL Appendix 4) and the FAA private pilot ACS,
    // radio navigation. Neither flies an arc or a hold.
    {
        .obsDegrees = trainers(tolerances::obsDegrees),
        .establishSeconds = trainers(tolerances::establishSeconds),
        .interceptDegrees = trainers(tolerances::halfScaleDegrees),
        .interceptMiles = trainers(tolerances::halfScaleMiles),
        // Tracking ±10°.
        .trackDegrees = set(10),
        .trackMiles = trainers(tolerances::threeQuarterScaleMiles),
        .largestDegrees = trainers(tolerances::fullScaleDegrees),
        .largestMiles = trainers(tolerances::fullScaleMiles),
        .windCorrectionDegrees = trainers(tolerances::windCorrectionDegrees),
        .arcMiles = trainers(tolerances::arcHoldMiles),
        .arcLargestMiles = trainers(tolerances::arcLimitMiles),
        .holdCourseDegrees = trainers(tolerances::threeQuarterScaleDegrees),
        .holdLegSeconds = trainers(tolerances::holdLegSeconds),
        .holdLegLeewaySeconds = trainers(tolerances::holdLegLeewaySeconds),
        .rateOneShare = trainers(tolerances::rateOneShare),
        // Heading ±10°.
        .headingDegrees = 10,
    },
}};

} // namespace

const StandardLimits& standardLimits(Standard standard) { return table.at(static_cast<size_t>(standard)); }

std::string standardTitle(Standard standard)
{
    switch (standard) {
    case Standard::Trainer:
        return "Trainer";
    case Standard::FaaInstrument:
        return "FAA instrument rating (ACS)";
    case Standard::EasaInstrument:
        return "EASA instrument rating";
    case Standard::PrivatePilot:
        return "Private pilot";
    }
    return {};
}

std::string standardShortName(Standard standard)
{
    switch (standard) {
    case Standard::Trainer:
        return "Trainer";
    case Standard::FaaInstrument:
        return "FAA IR ACS";
    case Standard::EasaInstrument:
        return "EASA IR";
    case Standard::PrivatePilot:
        return "PPL";
    }
    return {};
}

std::string standardTask(Standard standard, ExerciseKind kind)
{
    // Only the FAA's standard numbers its tasks; the others' skill tests name sections, not
    // tasks an exercise maps to.
    if (standard != Standard::FaaInstrument)
        return {};
    // Area V Task A: intercepting and tracking navigational systems and DME arcs; Area III
    // Task B: holding procedures.
    return kind == ExerciseKind::Hold ? "FAA IR ACS, Area III Task B" : "FAA IR ACS, Area V Task A";
}

std::string gradedAgainstText(Standard standard, ExerciseKind kind)
{
    if (standard == Standard::Trainer)
        return "Graded against the trainer's own limits";
    const std::string task = standardTask(standard, kind);
    return "Graded against " + standardTitle(standard) + (task.empty() ? "" : ": " + task);
}
