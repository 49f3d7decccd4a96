/*
 * Lays a flight and its criteria out as ordered lists of column names and values, and builds the
 * insert text from such names. The name lists come from running the same functions on default
 * objects, so names and values cannot drift apart. The order is a contract with the row-reading
 * templates in the header, which count through the columns in the same sequence: a column added,
 * removed or moved here needs the same change there.
 */
#include "flightColumns.h"

namespace {

std::vector<std::string> namesOf(const std::vector<StoredColumn>& columns)
{
    std::vector<std::string> names;
    for (const StoredColumn& column : columns)
        names.emplace_back(column.name);
    return names;
}

} // namespace

std::vector<StoredColumn> flightColumns(const ExerciseResult& result, std::chrono::sys_seconds startUtc,
                                        const std::optional<FlightLesson>& lesson)
{
    const Exercise& exercise = result.exercise;
    // Calls the getter only when there is a lesson. Without one all five lesson columns are NULL,
    // and the NULL title is what tells readLessonColumns that there was none.
    const auto ofLesson
        = [&lesson](auto field) -> StoredValue { return lesson ? StoredValue(field(*lesson)) : StoredValue(); };
    // The braces widen each number to the exact type the variant holds and would refuse a
    // narrowing one. Booleans become 0 or 1, which the reader turns back with a comparison against
    // 0.
    return {
        {"start_utc", int64_t{startUtc.time_since_epoch().count()}},
        {"exercise", storedName(exercise.kind)},
        {"start_number", int64_t{exercise.startNumber}},
        {"station", int64_t{exercise.station}},
        {"asked_course", int64_t{exercise.askedCourse}},
        {"goal_miles", double{exercise.goalMiles}},
        {"arc_miles", double{exercise.arcMiles}},
        {"from_radial", int64_t{exercise.fromRadial}},
        {"to_radial", int64_t{exercise.toRadial}},
        {"clockwise", int64_t{exercise.clockwise}},
        {"start_x", double{exercise.start.aircraftX}},
        {"start_y", double{exercise.start.aircraftY}},
        {"start_heading", double{exercise.start.heading}},
        {"start_airspeed", double{exercise.start.airspeed}},
        {"start_wind_speed", int64_t{exercise.start.windSpeed}},
        {"start_wind_direction", int64_t{exercise.start.windDirection}},
        {"start_obs_course", double{exercise.start.obsCourse}},
        {"ending", storedName(result.end)},
        {"score", optionalStored(result.score ? std::optional<int64_t>(*result.score) : std::nullopt)},
        {"passed", int64_t{result.passed}},
        {"outcome", outcomeText(result)},
        {"reason", result.reason},
        {"seconds", result.seconds},
        {"established_after", optionalStored(result.establishedAfter)},
        {"standard", storedName(exercise.standard)},
        {"lesson", ofLesson([](const FlightLesson& l) { return l.title; })},
        {"lesson_run", ofLesson([](const FlightLesson& l) { return l.run; })},
        {"lesson_step", ofLesson([](const FlightLesson& l) { return int64_t{l.step}; })},
        {"lesson_steps", ofLesson([](const FlightLesson& l) { return int64_t{l.stepCount}; })},
        {"lesson_pass_mark", ofLesson([](const FlightLesson& l) { return int64_t{l.passMark}; })},
        {"limits", optionalStored(storedLimits(exercise))},
    };
}

// A missing measurement or target is stored as NULL, which keeps it distinct from a measured 0.
std::vector<StoredColumn> criterionColumns(const Criterion& c)
{
    return {
        {"name", c.name},
        {"unit", storedName(c.unit)},
        {"bound", storedName(c.bound)},
        {"limit_value", c.limit},
        {"measured", optionalStored(c.measured)},
        {"target", optionalStored(c.target)},
        {"context", c.context},
        {"graded", int64_t{c.graded}},
        {"passed", int64_t{c.passed}},
        {"credit", c.credit},
        {"weight", c.weight},
        {"failure", c.failure},
        {"trainers_limit", int64_t{c.trainersLimit}},
    };
}

// Only names and parameter markers go into the text; the caller binds the values in the order of
// the names. The leading values must use up exactly leadingCount parameters, since numbering goes
// on from there.
std::string insertStatement(const char* table, const char* leadingColumns, const std::string& leadingValues,
                            int leadingCount, const std::vector<std::string>& names, char marker)
{
    std::string columns = leadingColumns;
    std::string values = leadingValues;
    int number = leadingCount;
    for (const std::string& name : names) {
        columns += ", " + name;
        // With a leadingCount of 3 and the marker $, the first name gets $4 and the second $5.
        values += std::string(", ") + marker + std::to_string(++number);
    }
    return std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + values + ")";
}

const std::vector<std::string>& flightColumnNames()
{
    // Built on the first call and kept, so the returned reference stays valid. Only the names are
    // taken, so an empty flight will do.
    static const std::vector<std::string> names = namesOf(flightColumns({}, {}, std::nullopt));
    return names;
}

const std::vector<std::string>& criterionColumnNames()
{
    static const std::vector<std::string> names = namesOf(criterionColumns({}));
    return names;
}
