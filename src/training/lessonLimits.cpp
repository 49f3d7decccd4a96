/*
 * Holds the table of figures a lesson step may tighten and answers questions about it. Each row
 * ties the name used in a lesson file to a member of StandardLimits and to the exercise kinds
 * graded by it. A reader of lessons looks a name up with tightenableLimit and tests it with
 * gradedIn; tightenedLimits later lays the accepted figures over the standard's own.
 */
#include "lessonLimits.h"

#include <algorithm>
#include <array>

namespace {

// One bit for each kind lets a row name several with |: kinds numbered 0 and 2 would give 1 | 4 =
// 5.
constexpr unsigned kindBit(ExerciseKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr unsigned onCourse = kindBit(ExerciseKind::RadialOutbound) | kindBit(ExerciseKind::CourseInbound);
constexpr unsigned adf = kindBit(ExerciseKind::AdfBearing);
constexpr unsigned arc = kindBit(ExerciseKind::DmeArc);
constexpr unsigned hold = kindBit(ExerciseKind::Hold);

// The brief says minutes, whole degrees and whole seconds where it shows these figures.
constexpr std::array<TightenableLimit, 13> limits{{
    {"obsDegrees", &StandardLimits::obsDegrees, "degrees", 0, onCourse | arc},
    {"establishSeconds", &StandardLimits::establishSeconds, "seconds", 60, onCourse | adf | arc},
    {"interceptDegrees", &StandardLimits::interceptDegrees, "degrees", 0, onCourse | arc},
    {"interceptMiles", &StandardLimits::interceptMiles, "nautical miles", 0, adf},
    {"trackDegrees", &StandardLimits::trackDegrees, "degrees", 0, onCourse | arc},
    {"trackMiles", &StandardLimits::trackMiles, "nautical miles", 0, adf},
    {"largestDegrees", &StandardLimits::largestDegrees, "degrees", 0, onCourse | arc},
    {"largestMiles", &StandardLimits::largestMiles, "nautical miles", 0, adf},
    {"windCorrectionDegrees", &StandardLimits::windCorrectionDegrees, "degrees", 1, onCourse | adf},
    {"arcMiles", &StandardLimits::arcMiles, "nautical miles", 0, arc},
    {"arcLargestMiles", &StandardLimits::arcLargestMiles, "nautical miles", 0, arc},
    {"holdCourseDegrees", &StandardLimits::holdCourseDegrees, "degrees", 0, hold},
    {"holdLegLeewaySeconds", &StandardLimits::holdLegLeewaySeconds, "seconds", 1, hold},
}};

} // namespace

std::span<const TightenableLimit> tightenableLimits() { return limits; }

const TightenableLimit* tightenableLimit(std::string_view name)
{
    const auto found = std::find_if(limits.begin(), limits.end(), [&](const auto& l) { return l.name == name; });
    // The pointer leads into the constant table, so it stays valid for the whole run and is not
    // the caller's to delete.
    return found == limits.end() ? nullptr : &*found;
}

bool gradedIn(const TightenableLimit& limit, ExerciseKind kind) { return (limit.kinds & kindBit(kind)) != 0; }

StandardLimits tightenedLimits(Standard standard, const std::map<std::string, double>& figures)
{
    // Works on a copy, so limits the map does not name keep the standard's figure.
    StandardLimits tightened = standardLimits(standard);
    for (const auto& [name, figure] : figures)
        if (const TightenableLimit* limit = tightenableLimit(name))
            tightened.*(limit->member) = {figure, false};
    return tightened;
}
