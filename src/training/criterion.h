#pragma once

#include <optional>
#include <string>

// What a criterion's figures count in.
enum class Unit : uint8_t {
    Degrees,       // off a line, or a heading's correction
    NauticalMiles, // off a line or an arc
    Seconds,
    Percent, // 0..100
    Course,  // a course 0..359, shown as three digits
    Entry,   // a hold entry, the value a HoldEntry
};

// How the measured figure must stand to the limit.
enum class Bound : uint8_t {
    AtMost,  // measured <= limit
    Below,   // measured < limit
    AtLeast, // measured >= limit
    Around,  // |measured - target| <= limit
    Equals,  // measured is the target, or within the leeway the grader allows
};

// One graded point of a flight: what was measured against what it may be, as numbers; every
// text shown of it is made from these.
struct Criterion {
    std::string name;
    Unit unit = Unit::Degrees;
    Bound bound = Bound::AtMost;
    double limit = 0;
    std::optional<double> measured; // empty when it was never measured
    std::optional<double> target;   // what Around and Equals compare with
    std::string context;            // said after the tolerance, "(heading 042 at the fix)"
    bool graded = true;             // false: shown, but neither passed nor failed nor scored
    bool trainersLimit = false;     // the standard graded against sets none: the trainer's stands in
    bool passed = false;
    double credit = 0; // 0..1, toward the score
    double weight = 0;
    std::string failure; // the reason in one sentence, when it failed

    friend bool operator==(const Criterion&, const Criterion&) = default;
};

// A criterion of these figures, not yet judged.
Criterion makeCriterion(std::string name, Unit unit, Bound bound, double limit,
                        std::optional<double> measured = std::nullopt);

// "0.25 NM", "7.5°", "2:05", "90 %", "090", "teardrop"; "-" when never measured.
std::string measuredText(const Criterion& criterion);
// "< 10.0°", "≥ 90 %", "090 ± 2.0°", "1:00 ± 15 s", "parallel (heading 042 at the fix)".
std::string toleranceText(const Criterion& criterion);
// "passed", "failed" or "not graded".
std::string verdictText(const Criterion& criterion);
// The unit's short name for a table's header: "degrees", "NM", "s", "%", "course", "entry".
std::string unitName(Unit unit);
// A figure in the criterion's unit.
std::string figureText(double value, Unit unit);
// The criterion in a few words, for a failed flight's gate: "time to established 3:07".
std::string gateText(const Criterion& criterion);
