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
// The same columns' names in the same order, as a select list reads them back.
const std::vector<std::string>& flightColumnNames();
const std::vector<std::string>& criterionColumnNames();

template <typename T> T known(std::optional<T> value, const char* what)
{
    if (!value)
        throw UnknownValue(std::string("it holds an unknown ") + what);
    return *value;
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
    if (const std::optional<std::string> title = row.optionalText(next())) {
        FlightLesson lesson;
        lesson.title = *title;
        lesson.run = row.text(next());
        lesson.step = static_cast<int>(row.integer(next()));
        lesson.stepCount = static_cast<int>(row.integer(next()));
        lesson.passMark = static_cast<int>(row.integer(next()));
        stored.lesson = std::move(lesson);
    } else {
        column += 4;
    }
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
