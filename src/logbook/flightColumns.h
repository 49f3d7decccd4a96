#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "grader.h"
#include "logbook.h"
#include "storedNames.h"

// A flight as the logbooks' tables hold it, one list of columns for the local file and the
// school's server alike, so that both keep the same flight the same way.

// A value as a column holds it; the empty alternative is NULL.
using StoredValue = std::variant<std::monostate, int64_t, double, std::string>;
// A value, or NULL when there is none.
template <typename T> StoredValue optionalStored(const std::optional<T>& value)
{
    return value ? StoredValue(*value) : StoredValue();
}

struct StoredColumn {
    const char* name;
    StoredValue value;
};

// A stored word this trainer does not know: a newer trainer's exercise, standard or unit.
struct UnknownValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The flights table's columns of one flight, but its id, its pilot and its record.
std::vector<StoredColumn> flightColumns(const ExerciseResult& result, std::chrono::sys_seconds startUtc,
                                        const std::optional<FlightLesson>& lesson);
// The criteria table's columns of one criterion, but its flight and position.
std::vector<StoredColumn> criterionColumns(const Criterion& criterion);
// "INSERT INTO <table> (<leading columns>, <names>) VALUES (<leading values>, <marker><n>...)",
// the named columns' parameters numbered after the leading ones: SQLite's ?n or PostgreSQL's $n.
std::string insertStatement(const char* table, const char* leadingColumns, const std::string& leadingValues,
                            int leadingCount, const std::vector<std::string>& names, char marker);
// The same columns' names in the same order, as a select list reads them back.
const std::vector<std::string>& flightColumnNames();
const std::vector<std::string>& criterionColumnNames();

template <typename T> T known(std::optional<T> value, const char* what)
{
    if (!value)
        throw UnknownValue(std::string("it holds an unknown ") + what);
    return *value;
}

// The lesson a flight was flown in, from the five lesson columns (lesson, lesson_run,
// lesson_step, lesson_steps, lesson_pass_mark) from `first` on; none when it was flown in none.
inline constexpr int lessonColumnCount = 5;
template <typename Row> std::optional<FlightLesson> readLessonColumns(const Row& row, int first)
{
    const std::optional<std::string> title = row.optionalText(first);
    if (!title)
        return std::nullopt;
    return FlightLesson{*title, row.text(first + 1), static_cast<int>(row.integer(first + 2)),
                        static_cast<int>(row.integer(first + 3)), static_cast<int>(row.integer(first + 4))};
}

// The columns of flightColumnNames() read back from `first` on, from any row that reads as
// SQLite's statements do: the result without its criteria, the start and the lesson.
struct StoredFlight {
    ExerciseResult result;
    std::chrono::sys_seconds startUtc;
    std::optional<FlightLesson> lesson;
};

template <typename Row> StoredFlight readFlightColumns(const Row& row, int first)
{
    int column = first;
    const auto next = [&column] { return column++; };
    StoredFlight stored;
    stored.startUtc = std::chrono::sys_seconds(std::chrono::seconds(row.integer(next())));
    ExerciseResult& result = stored.result;
    Exercise& exercise = result.exercise;
    exercise.kind = known(exerciseKindNamed(row.text(next())), "exercise");
    exercise.startNumber = static_cast<uint32_t>(row.integer(next()));
    exercise.station = static_cast<int>(row.integer(next()));
    exercise.askedCourse = static_cast<int>(row.integer(next()));
    exercise.goalMiles = static_cast<float>(row.real(next()));
    exercise.arcMiles = static_cast<float>(row.real(next()));
    exercise.fromRadial = static_cast<int>(row.integer(next()));
    exercise.toRadial = static_cast<int>(row.integer(next()));
    exercise.clockwise = row.integer(next()) != 0;
    exercise.start.aircraftX = static_cast<float>(row.real(next()));
    exercise.start.aircraftY = static_cast<float>(row.real(next()));
    exercise.start.heading = static_cast<float>(row.real(next()));
    exercise.start.airspeed = static_cast<float>(row.real(next()));
    exercise.start.windSpeed = static_cast<int16_t>(row.integer(next()));
    exercise.start.windDirection = static_cast<int16_t>(row.integer(next()));
    exercise.start.obsCourse = static_cast<float>(row.real(next()));
    result.end = known(exerciseEndNamed(row.text(next())), "ending");
    if (const auto score = row.optionalInteger(next()))
        result.score = static_cast<int>(*score);
    result.passed = row.integer(next()) != 0;
    next(); // the outcome, which the result gives
    result.reason = row.text(next());
    result.seconds = row.real(next());
    result.establishedAfter = row.optionalReal(next());
    exercise.standard = known(standardNamed(row.text(next())), "standard");
    stored.lesson = readLessonColumns(row, column);
    column += lessonColumnCount;
    if (const std::optional<std::string> limits = row.optionalText(next()))
        exercise.limits = known(limitsStored(exercise.standard, *limits), "limit");
    return stored;
}

template <typename Row> Criterion readCriterionColumns(const Row& row, int first)
{
    int column = first;
    const auto next = [&column] { return column++; };
    Criterion c;
    c.name = row.text(next());
    c.unit = known(unitNamed(row.text(next())), "unit");
    c.bound = known(boundNamed(row.text(next())), "bound");
    c.limit = row.real(next());
    c.measured = row.optionalReal(next());
    c.target = row.optionalReal(next());
    c.context = row.text(next());
    c.graded = row.integer(next()) != 0;
    c.passed = row.integer(next()) != 0;
    c.credit = row.real(next());
    c.weight = row.real(next());
    c.failure = row.text(next());
    c.trainersLimit = row.integer(next()) != 0;
    return c;
}

// A line of the list of flights from a row of "f.id, <pilot's name>, f.start_utc, f.exercise,
// f.start_number, f.score, f.outcome, f.seconds, f.standard, f.lesson"; none for a newer
// trainer's exercise or standard, which this one cannot show.
template <typename Row> std::optional<FlightSummary> readSummaryColumns(const Row& row)
{
    const std::optional<ExerciseKind> exercise = exerciseKindNamed(row.text(3));
    const std::optional<Standard> standard = standardNamed(row.text(8));
    if (!exercise || !standard)
        return std::nullopt;
    FlightSummary summary;
    summary.id = row.text(0);
    summary.pilot = row.text(1);
    summary.startUtc = std::chrono::sys_seconds(std::chrono::seconds(row.integer(2)));
    summary.exercise = *exercise;
    summary.standard = *standard;
    summary.startNumber = static_cast<uint32_t>(row.integer(4));
    if (const auto score = row.optionalInteger(5))
        summary.score = static_cast<int>(*score);
    summary.outcome = row.text(6);
    summary.seconds = row.real(7);
    summary.lesson = row.optionalText(9);
    return summary;
}

// A pilot's progress from rows of "f.id, f.start_utc, f.score, f.outcome, c.name, c.measured,
// c.limit_value, c.target, c.unit, c.bound, c.passed, c.graded, c.flight IS NOT NULL, f.standard",
// a flight's criteria in order after it; a newer trainer's criteria and standards are left out.
template <typename Rows> std::vector<ProgressFlight> readProgressRows(Rows& rows)
{
    std::vector<ProgressFlight> flights;
    while (rows.step()) {
        const std::optional<Standard> standard = standardNamed(rows.text(13));
        if (!standard)
            continue;
        std::string id = rows.text(0);
        if (flights.empty() || flights.back().id != id) {
            ProgressFlight flight;
            flight.id = std::move(id);
            flight.standard = *standard;
            flight.startUtc = std::chrono::sys_seconds(std::chrono::seconds(rows.integer(1)));
            if (const auto score = rows.optionalInteger(2))
                flight.score = static_cast<int>(*score);
            flight.outcome = rows.text(3);
            flights.push_back(std::move(flight));
        }
        if (rows.integer(12) == 0)
            continue; // a flight without criteria
        const std::optional<Unit> unit = unitNamed(rows.text(8));
        const std::optional<Bound> bound = boundNamed(rows.text(9));
        if (!unit || !bound)
            continue;
        Criterion figure;
        figure.name = rows.text(4);
        figure.measured = rows.optionalReal(5);
        figure.limit = rows.real(6);
        figure.target = rows.optionalReal(7);
        figure.unit = *unit;
        figure.bound = *bound;
        figure.passed = rows.integer(10) != 0;
        figure.graded = rows.integer(11) != 0;
        flights.back().criteria.push_back(std::move(figure));
    }
    return flights;
}
