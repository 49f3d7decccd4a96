/*
 * Turns the training's enums into fixed words and back, and an exercise's own limits into one line
 * of text and back. Each enum has a table that serves both directions, so a word is written and
 * read from the same row. Writing a word assumes the value is in its table, while reading returns
 * none for an unknown word. The limits text holds only the figures that differ from the
 * standard's, so it can be read only together with that standard.
 */
#include "storedNames.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <utility>

#include "lessonLimits.h"

namespace {

// The count must equal the rows given: a table with fewer rows still compiles and ends in null
// words, which valueIn would compare a string with.
template <typename T, size_t count = 5> using Names = std::array<std::pair<T, const char*>, count>;

constexpr Names<ExerciseKind> kindNames{{
    {ExerciseKind::RadialOutbound, "radial outbound"},
    {ExerciseKind::CourseInbound, "course inbound"},
    {ExerciseKind::AdfBearing, "adf bearing"},
    {ExerciseKind::DmeArc, "dme arc"},
    {ExerciseKind::Hold, "hold"},
}};

constexpr Names<ExerciseEnd> endNames{{
    {ExerciseEnd::Goal, "goal"},
    {ExerciseEnd::TimeLimit, "time limit"},
    {ExerciseEnd::BeyondGrid, "beyond grid"},
    {ExerciseEnd::Abandoned, "abandoned"},
    {ExerciseEnd::Stalled, "stalled"},
}};

constexpr Names<Unit, 6> unitNames{{
    {Unit::Degrees, "degrees"},
    {Unit::NauticalMiles, "nautical miles"},
    {Unit::Seconds, "seconds"},
    {Unit::Percent, "percent"},
    {Unit::Course, "course"},
    {Unit::Entry, "entry"},
}};

constexpr Names<Bound> boundNames{{
    {Bound::AtMost, "at most"},
    {Bound::Below, "below"},
    {Bound::AtLeast, "at least"},
    {Bound::Around, "around"},
    {Bound::Equals, "equals"},
}};

// The flights table's CHECK constraint holds these words too.
constexpr Names<Standard, standardCount> standardNames{{
    {Standard::Trainer, "trainer"},
    {Standard::FaaInstrument, "faa-ir"},
    {Standard::EasaInstrument, "easa-ir"},
    {Standard::PrivatePilot, "ppl"},
}};

template <typename Table, typename T> std::string nameIn(const Table& table, T value)
{
    // Dereferenced without a test for the end, so a new enumerator needs its row before it is
    // stored.
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == value; })->second;
}

template <typename Table>
auto valueIn(const Table& table, const std::string& name) -> std::optional<typename Table::value_type::first_type>
{
    const auto found
        = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return name == entry.second; });
    if (found == table.end())
        return std::nullopt;
    return found->first;
}

} // namespace

std::string storedName(ExerciseKind kind) { return nameIn(kindNames, kind); }
std::string storedName(ExerciseEnd end) { return nameIn(endNames, end); }
std::string storedName(Unit unit) { return nameIn(unitNames, unit); }
std::string storedName(Bound bound) { return nameIn(boundNames, bound); }
std::string storedName(Standard standard) { return nameIn(standardNames, standard); }

std::optional<ExerciseKind> exerciseKindNamed(const std::string& name) { return valueIn(kindNames, name); }
std::optional<ExerciseEnd> exerciseEndNamed(const std::string& name) { return valueIn(endNames, name); }
std::optional<Unit> unitNamed(const std::string& name) { return valueIn(unitNames, name); }
std::optional<Bound> boundNamed(const std::string& name) { return valueIn(boundNames, name); }
std::optional<Standard> standardNamed(const std::string& name) { return valueIn(standardNames, name); }

std::optional<std::string> storedLimits(const Exercise& exercise)
{
    // None means graded by the standard's limits; an exercise with its own limits that all equal
    // the standard's gives an empty text instead.
    if (!exercise.limits)
        return std::nullopt;
    const StandardLimits& standard = standardLimits(exercise.standard);
    std::string text;
    for (const TightenableLimit& limit : tightenableLimits()) {
        const Limit& own = (*exercise.limits).*(limit.member);
        // The comparison takes in the trainers flag as well as the value, though only the value is
        // written.
        if (own == standard.*(limit.member))
            continue;
        std::array<char, 32> figure{};
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, whatever the locale; that is at most 24 characters, so 32 suffice.
        const char* end = std::to_chars(figure.data(), figure.data() + figure.size(), own.value).ptr;
        text += (text.empty() ? "" : ";") + std::string(limit.name) + "="
            + std::string(figure.data(), static_cast<size_t>(end - figure.data()));
    }
    return text;
}

std::optional<StandardLimits> limitsStored(Standard standard, const std::string& text)
{
    std::map<std::string, double> figures;
    size_t from = 0;
    while (from < text.size()) {
        // The last pair has no semicolon, so npos is cut to the size. In
        // "trackDegrees=5;arcMiles=0.5" the ends are 14 and 27, and from goes 0, 15, 28, which
        // stops the loop.
        const size_t end = std::min(text.find(';', from), text.size());
        const std::string pair = text.substr(from, end - from);
        const size_t equals = pair.find('=');
        if (equals == std::string::npos || !tightenableLimit(pair.substr(0, equals)))
            return std::nullopt;
        double figure = 0;
        const char* first = pair.data() + equals + 1;
        const char* last = pair.data() + pair.size();
        // The whole remainder must be a number: "5x" stops early and an empty figure is an error,
        // and either refuses the entire text.
        if (const auto [stop, error] = std::from_chars(first, last, figure); error != std::errc() || stop != last)
            return std::nullopt;
        // A name given twice keeps its last figure.
        figures[pair.substr(0, equals)] = figure;
        from = end + 1;
    }
    return tightenedLimits(standard, figures);
}
