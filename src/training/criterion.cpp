/*
 * Turns a criterion's stored numbers into the words shown for it, keeping nothing between calls.
 * figureText formats one value by its unit; measuredText and toleranceText build on it with signs,
 * bounds and leeways, and gateText builds on measuredText. Judging happens elsewhere: passed and
 * graded are only read here.
 */
#include "criterion.h"

#include <cctype>
#include <cmath>

#include "angles.h"
#include "decimalText.h"
#include "exercises.h"
#include "grader.h"
#include "holdEntry.h"

namespace {

// One decimal, never "-0.0".
std::string oneDecimal(double value)
{
    const std::string text = fixedDecimals(value, 1);
    // Compared after rounding, so -0.04 is caught as well as a true negative zero.
    return text == "-0.0" ? "0.0" : text;
}

// With its sign: "+6.0°", "-3.5°", "0.0°".
std::string signedDegrees(double value)
{
    const std::string text = oneDecimal(value);
    // The sign also follows the rounded text: 0.04 reads "0.0°", without a plus.
    return (text.front() == '-' || text == "0.0" ? text : "+" + text) + "\u00b0";
}

} // namespace

Criterion makeCriterion(std::string name, Unit unit, Bound bound, double limit, std::optional<double> measured)
{
    // What is not set here keeps its default: graded, not passed, no credit, no weight.
    Criterion c;
    c.name = std::move(name);
    c.unit = unit;
    c.bound = bound;
    c.limit = limit;
    c.measured = measured;
    return c;
}

std::string figureText(double value, Unit unit)
{
    switch (unit) {
    case Unit::Degrees:
        return oneDecimal(value) + "\u00b0";
    case Unit::NauticalMiles: {
        const std::string text = fixedDecimals(value, 2);
        return (text == "-0.00" ? "0.00" : text) + " NM";
    }
    case Unit::Seconds:
        return minutesAndSeconds(value);
    case Unit::Percent:
        // Rounded for display only: 89.6 reads "90 %" even where the limit is 90 and the exact
        // figure falls short.
        return std::to_string(static_cast<long>(std::lround(value))) + " %";
    case Unit::Course:
        return threeDigits(static_cast<int>(std::lround(value)));
    case Unit::Entry:
        // The entry is stored as a double like every figure, and rounding recovers the enumerator.
        return entryName(static_cast<HoldEntry>(std::lround(value)));
    }
    return {};
}

std::string measuredText(const Criterion& c)
{
    if (!c.measured)
        return "-";
    // A correction is read with its sign, against the one asked for.
    if (c.unit == Unit::Degrees && c.bound == Bound::Around)
        return signedDegrees(*c.measured);
    return figureText(*c.measured, c.unit);
}

std::string toleranceText(const Criterion& c)
{
    std::string text;
    switch (c.bound) {
    case Bound::AtMost:
        text = "\u2264 " + figureText(c.limit, c.unit);
        break;
    case Bound::Below:
        text = "< " + figureText(c.limit, c.unit);
        break;
    case Bound::AtLeast:
        text = "\u2265 " + figureText(c.limit, c.unit);
        break;
    case Bound::Around: {
        const double target = c.target.value_or(0);
        const std::string around = c.unit == Unit::Degrees ? signedDegrees(target) : figureText(target, c.unit);
        // A leeway is not always written in the criterion's own unit. Seconds stay plain, so 15
        // reads "15 s" and not as minutes and seconds; a course's leeway is in degrees, so 2 reads
        // "2.0°" and not as a three-digit course.
        const std::string leeway = c.unit == Unit::Seconds
            ? std::to_string(static_cast<long>(std::lround(c.limit))) + " s"
            : figureText(c.limit, c.unit == Unit::Course ? Unit::Degrees : c.unit);
        text = around + " \u00b1 " + leeway;
        break;
    }
    case Bound::Equals:
        // The limit is not shown for Equals, even where the grader allows a leeway.
        text = c.target ? figureText(*c.target, c.unit) : "-";
        break;
    }
    if (!c.context.empty())
        text += " " + c.context;
    return c.trainersLimit ? text + " (trainer's limit)" : text;
}

std::string verdictText(const Criterion& c)
{
    // Tested first, because an ungraded criterion would otherwise read "failed" by its default.
    if (!c.graded)
        return "not graded";
    return c.passed ? "passed" : "failed";
}

std::string unitName(Unit unit)
{
    switch (unit) {
    case Unit::Degrees:
        return "degrees";
    case Unit::NauticalMiles:
        return "NM";
    case Unit::Seconds:
        return "s";
    case Unit::Percent:
        return "%";
    case Unit::Course:
        return "course";
    case Unit::Entry:
        return "entry";
    }
    return {};
}

std::string gateText(const Criterion& c)
{
    std::string name = c.name;
    // A capital in second place marks an abbreviation, which is kept: "OBS" stays, "Inbound"
    // becomes "inbound". The size test guards name[1], and the casts are needed because a negative
    // char is undefined for these functions.
    if (name.size() > 1 && !std::isupper(static_cast<unsigned char>(name[1])))
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return c.measured ? name + " " + measuredText(c) : name + " never measured";
}
