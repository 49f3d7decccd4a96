#include "logbook.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string_view>

#include "logbookSchema.h"
#include "sqliteDatabase.h"
#include "storedNames.h"

namespace {

// A file the logbook will not touch, with why in a few words.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class FileKind { Empty, Logbook, NewerLogbook };

// Looks at a file through a read-only connection, so that nothing is written to a file that is
// not a logbook or is damaged. The tables of flights are checked whole; a record is checked when
// it is read, so that opening does not grow with the hours flown.
FileKind inspect(SqliteDatabase& database)
{
    const int64_t applicationId = database.integer("PRAGMA application_id");
    const int64_t version = database.integer("PRAGMA user_version");
    const int64_t objects = database.integer("SELECT count(*) FROM sqlite_schema");
    if (applicationId == 0 && version == 0 && objects == 0)
        return FileKind::Empty;
    if (applicationId != logbookApplicationId || version < 1)
        throw Refused("it is not a logbook");
    if (version > currentSchemaVersion())
        return FileKind::NewerLogbook;
    for (const char* check :
         {"PRAGMA quick_check(pilots)", "PRAGMA quick_check(flights)", "PRAGMA quick_check(criteria)"}) {
        SqliteStatement statement = database.prepare(check);
        // The first finding is enough to say so; SQLite spreads its findings over lines.
        if (statement.step() && statement.text(0) != "ok") {
            std::string finding = statement.text(0);
            std::replace(finding.begin(), finding.end(), '\n', ' ');
            constexpr std::string_view heading = "*** in database main *** ";
            if (finding.starts_with(heading))
                finding.erase(0, heading.size());
            throw Refused("it is damaged (" + finding + ")");
        }
    }
    return FileKind::Logbook;
}

void prepareForWriting(SqliteDatabase& database)
{
    database.execute("PRAGMA foreign_keys = ON");
    // A flight is on the disk when its transaction ends, even if the power goes next.
    database.execute("PRAGMA synchronous = FULL");
    SqliteStatement journal = database.prepare("PRAGMA journal_mode = WAL");
    if (!journal.step() || journal.text(0) != "wal")
        throw SqliteError("its journal cannot be kept beside it (write-ahead logging)");
}

// 128 random bits as 32 hexadecimal digits.
std::string newFlightId()
{
    std::random_device entropy;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        std::array<char, 9> digits{};
        std::snprintf(digits.data(), digits.size(), "%08x", static_cast<unsigned>(entropy()));
        id += digits.data();
    }
    return id;
}

constexpr const char* insertPilot = "INSERT INTO pilots (name) VALUES (?1) ON CONFLICT (name) DO NOTHING";

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

template <typename T> T known(std::optional<T> value, const char* what)
{
    if (!value)
        throw Refused(std::string("it holds an unknown ") + what);
    return *value;
}

void writeFlight(SqliteDatabase& database, const std::string& id, const std::string& pilot,
                 const ExerciseResult& result, const std::vector<uint8_t>& record, std::chrono::sys_seconds startUtc,
                 const std::optional<FlightLesson>& lesson)
{
    database.prepare(insertPilot).bind(1, pilot).run();
    const Exercise& exercise = result.exercise;
    SqliteStatement flight = database.prepare(
        "INSERT INTO flights (id, pilot, start_utc, exercise, start_number, station, asked_course, goal_miles, "
        "arc_miles, from_radial, to_radial, clockwise, start_x, start_y, start_heading, start_airspeed, "
        "start_wind_speed, start_wind_direction, start_obs_course, ending, score, passed, outcome, reason, seconds, "
        "established_after, standard, lesson, lesson_run, lesson_step, lesson_steps, lesson_pass_mark, limits) VALUES "
        "(?1, (SELECT id FROM pilots WHERE name = ?2), ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33)");
    const auto ofLesson = [&lesson](auto field) { return lesson ? std::optional(field(*lesson)) : std::nullopt; };
    flight.bind(1, id)
        .bind(2, pilot)
        .bind(3, static_cast<int64_t>(startUtc.time_since_epoch().count()))
        .bind(4, storedName(exercise.kind))
        .bind(5, int64_t{exercise.startNumber})
        .bind(6, int64_t{exercise.station})
        .bind(7, int64_t{exercise.askedCourse})
        .bind(8, double{exercise.goalMiles})
        .bind(9, double{exercise.arcMiles})
        .bind(10, int64_t{exercise.fromRadial})
        .bind(11, int64_t{exercise.toRadial})
        .bind(12, int64_t{exercise.clockwise})
        .bind(13, double{exercise.start.aircraftX})
        .bind(14, double{exercise.start.aircraftY})
        .bind(15, double{exercise.start.heading})
        .bind(16, double{exercise.start.airspeed})
        .bind(17, int64_t{exercise.start.windSpeed})
        .bind(18, int64_t{exercise.start.windDirection})
        .bind(19, double{exercise.start.obsCourse})
        .bind(20, storedName(result.end))
        .bind(21, result.score ? std::optional<int64_t>(*result.score) : std::nullopt)
        .bind(22, int64_t{result.passed})
        .bind(23, outcomeText(result))
        .bind(24, result.reason)
        .bind(25, result.seconds)
        .bind(26, result.establishedAfter)
        .bind(27, storedName(exercise.standard))
        .bind(28, ofLesson([](const FlightLesson& l) { return l.title; }))
        .bind(29, ofLesson([](const FlightLesson& l) { return l.run; }))
        .bind(30, ofLesson([](const FlightLesson& l) { return int64_t{l.step}; }))
        .bind(31, ofLesson([](const FlightLesson& l) { return int64_t{l.stepCount}; }))
        .bind(32, ofLesson([](const FlightLesson& l) { return int64_t{l.passMark}; }))
        .bind(33, storedLimits(exercise))
        .run();
    SqliteStatement criterion = database.prepare(
        "INSERT INTO criteria (flight, position, name, unit, bound, limit_value, measured, target, context, graded, "
        "passed, credit, weight, failure, trainers_limit) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
        "?13, ?14, ?15)");
    int64_t position = 0;
    for (const Criterion& c : result.criteria) {
        criterion.bind(1, id)
            .bind(2, position++)
            .bind(3, c.name)
            .bind(4, storedName(c.unit))
            .bind(5, storedName(c.bound))
            .bind(6, c.limit)
            .bind(7, c.measured)
            .bind(8, c.target)
            .bind(9, c.context)
            .bind(10, int64_t{c.graded})
            .bind(11, int64_t{c.passed})
            .bind(12, c.credit)
            .bind(13, c.weight)
            .bind(14, c.failure)
            .bind(15, int64_t{c.trainersLimit})
            .run();
        criterion.reset();
    }
    database.prepare("INSERT INTO flight_records (flight, ticks) VALUES (?1, ?2)").bind(1, id).bind(2, record).run();
}

// The columns a file of version 1 lacks, as its values read: such a file, open only for reading,
// cannot be brought up to date, and every flight in it was graded by the trainer's own limits.
std::string standardColumn(int schemaVersion) { return schemaVersion >= 2 ? "f.standard" : "'trainer'"; }
std::string trainersLimitColumn(int schemaVersion) { return schemaVersion >= 2 ? "c.trainers_limit" : "0"; }
std::string limitsColumn(int schemaVersion) { return schemaVersion >= 3 ? "f.limits" : "NULL"; }
std::string lessonColumns(int schemaVersion)
{
    return schemaVersion >= 3 ? "f.lesson, f.lesson_run, f.lesson_step, f.lesson_steps, f.lesson_pass_mark"
                              : "NULL, NULL, NULL, NULL, NULL";
}

// The lesson of a flight from lessonColumns' five, read from `first` on; none when flown in none.
std::optional<FlightLesson> readLesson(SqliteStatement& statement, int first)
{
    const std::optional<std::string> title = statement.optionalText(first);
    if (!title)
        return std::nullopt;
    return FlightLesson{*title, statement.text(first + 1), static_cast<int>(statement.integer(first + 2)),
                        static_cast<int>(statement.integer(first + 3)), static_cast<int>(statement.integer(first + 4))};
}

std::vector<Criterion> readCriteria(SqliteDatabase& database, int schemaVersion, const std::string& id)
{
    const std::string query = "SELECT c.name, c.unit, c.bound, c.limit_value, c.measured, c.target, c.context, "
                              "c.graded, c.passed, c.credit, c.weight, c.failure, "
        + trainersLimitColumn(schemaVersion) + " FROM criteria c WHERE c.flight = ?1 ORDER BY c.position";
    SqliteStatement statement = database.prepare(query.c_str());
    statement.bind(1, id);
    std::vector<Criterion> criteria;
    while (statement.step()) {
        Criterion c;
        c.name = statement.text(0);
        c.unit = known(unitNamed(statement.text(1)), "unit");
        c.bound = known(boundNamed(statement.text(2)), "bound");
        c.limit = statement.real(3);
        c.measured = statement.optionalReal(4);
        c.target = statement.optionalReal(5);
        c.context = statement.text(6);
        c.graded = statement.integer(7) != 0;
        c.passed = statement.integer(8) != 0;
        c.credit = statement.real(9);
        c.weight = statement.real(10);
        c.failure = statement.text(11);
        c.trainersLimit = statement.integer(12) != 0;
        criteria.push_back(std::move(c));
    }
    return criteria;
}

} // namespace

Logbook::Logbook(std::filesystem::path path, std::unique_ptr<SqliteDatabase> database, Access access,
                 std::string notice, int schemaVersion)
    : path_(std::move(path))
    , database_(std::move(database))
    , access_(access)
    , notice_(std::move(notice))
    , schemaVersion_(schemaVersion)
{
}

Logbook::~Logbook() = default;

Outcome<std::unique_ptr<Logbook>> Logbook::open(const std::filesystem::path& path)
{
    using Result = Outcome<std::unique_ptr<Logbook>>;
    const auto failure = [&](const std::string& reason) {
        return Result::failure("The logbook " + quoted(path) + " cannot be opened: " + reason + ".");
    };
    try {
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            auto reader = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadOnly);
            if (inspect(*reader) == FileKind::NewerLogbook) {
                const auto version = static_cast<int>(reader->integer("PRAGMA user_version"));
                std::string notice = "The logbook " + quoted(path)
                    + " was written by a newer version of the trainer: it is only read, and no flight is "
                      "written to it.";
                return std::unique_ptr<Logbook>(
                    new Logbook(path, std::move(reader), Access::ReadOnly, std::move(notice), version));
            }
        } else if (error) {
            return failure(error.message());
        } else if (path.has_parent_path() && !std::filesystem::create_directories(path.parent_path(), error) && error) {
            return failure("its folder cannot be made (" + error.message() + ")");
        }
        auto database = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadWriteCreate);
        if (database->readOnly()) {
            // The file is there but may not be written: read what it holds.
            if (inspect(*database) == FileKind::Empty)
                throw Refused("it may not be written");
            std::string notice = "The logbook " + quoted(path)
                + " may not be written: it is only read, and no flight is written to it.";
            const auto version = static_cast<int>(database->integer("PRAGMA user_version"));
            return std::unique_ptr<Logbook>(
                new Logbook(path, std::move(database), Access::ReadOnly, std::move(notice), version));
        }
        prepareForWriting(*database);
        migrateToCurrent(*database);
        return std::unique_ptr<Logbook>(
            new Logbook(path, std::move(database), Access::ReadWrite, {}, currentSchemaVersion()));
    } catch (const std::runtime_error& error) {
        return failure(error.what());
    }
}

std::string Logbook::writeFailure(const char* what, const std::string& reason) const
{
    return std::string(what) + " the logbook " + quoted(path_) + ": " + reason + ".";
}

std::optional<std::string> Logbook::refusal(const char* what) const
{
    if (access_ == Access::ReadOnly)
        return writeFailure(what, "it is open only for reading");
    return std::nullopt;
}

Outcome<std::string> Logbook::saveFlight(const std::string& pilot, const ExerciseResult& result,
                                         const FlightRecord& record, std::chrono::sys_seconds startUtc,
                                         const std::optional<FlightLesson>& lesson)
{
    constexpr const char* what = "The flight could not be written to";
    if (const auto refused = refusal(what))
        return Outcome<std::string>::failure(*refused);
    if (pilot.empty())
        return Outcome<std::string>::failure(std::string(what) + " the logbook: it has no pilot's name.");
    const std::vector<uint8_t> ticks = encodeFlightRecord(record);
    try {
        const std::string id = newFlightId();
        SqliteTransaction transaction(*database_);
        writeFlight(*database_, id, pilot, result, ticks, startUtc, lesson);
        transaction.commit();
        return id;
    } catch (const std::runtime_error& error) {
        return Outcome<std::string>::failure(writeFailure(what, error.what()));
    }
}

Outcome<std::vector<FlightSummary>> Logbook::flights(const FlightFilter& filter) const
{
    try {
        const std::string query = "SELECT f.id, p.name, f.start_utc, f.exercise, f.start_number, f.score, f.outcome, "
                                  "f.seconds, "
            + standardColumn(schemaVersion_) + ", " + lessonColumns(schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot "
              "WHERE (?1 IS NULL OR p.name = ?1) AND (?2 IS NULL OR f.exercise = ?2) "
              "ORDER BY f.start_utc DESC, f.rowid DESC";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, filter.pilot);
        statement.bind(2, filter.exercise ? std::optional(storedName(*filter.exercise)) : std::nullopt);
        std::vector<FlightSummary> summaries;
        while (statement.step()) {
            // A newer trainer's exercise or standard, which this one cannot show.
            const std::optional<ExerciseKind> exercise = exerciseKindNamed(statement.text(3));
            const std::optional<Standard> standard = standardNamed(statement.text(8));
            if (!exercise || !standard)
                continue;
            FlightSummary summary;
            summary.id = statement.text(0);
            summary.pilot = statement.text(1);
            summary.startUtc = std::chrono::sys_seconds(std::chrono::seconds(statement.integer(2)));
            summary.exercise = *exercise;
            summary.standard = *standard;
            summary.startNumber = static_cast<uint32_t>(statement.integer(4));
            if (const auto score = statement.optionalInteger(5))
                summary.score = static_cast<int>(*score);
            summary.outcome = statement.text(6);
            summary.seconds = statement.real(7);
            summary.lesson = statement.optionalText(9);
            summaries.push_back(std::move(summary));
        }
        return summaries;
    } catch (const std::runtime_error& error) {
        return Outcome<std::vector<FlightSummary>>::failure("The flights in the logbook " + quoted(path_)
                                                            + " cannot be read: " + error.what() + ".");
    }
}

Outcome<LoggedFlight> Logbook::flight(const std::string& id) const
{
    const auto failure = [&](const std::string& reason) {
        return Outcome<LoggedFlight>::failure("The flight " + id + " in the logbook " + quoted(path_)
                                              + " cannot be read: " + reason + ".");
    };
    try {
        const std::string query
            = "SELECT p.name, f.start_utc, f.exercise, f.start_number, f.station, f.asked_course, f.goal_miles, "
              "f.arc_miles, f.from_radial, f.to_radial, f.clockwise, f.start_x, f.start_y, f.start_heading, "
              "f.start_airspeed, f.start_wind_speed, f.start_wind_direction, f.start_obs_course, f.ending, f.score, "
              "f.passed, f.reason, f.seconds, f.established_after, r.ticks, "
            + standardColumn(schemaVersion_) + ", " + lessonColumns(schemaVersion_) + ", "
            + limitsColumn(schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot JOIN flight_records r ON r.flight = f.id "
              "WHERE f.id = ?1";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, id);
        if (!statement.step())
            return failure("there is no such flight");
        LoggedFlight flight;
        flight.id = id;
        flight.pilot = statement.text(0);
        flight.startUtc = std::chrono::sys_seconds(std::chrono::seconds(statement.integer(1)));
        Exercise& exercise = flight.result.exercise;
        exercise.kind = known(exerciseKindNamed(statement.text(2)), "exercise");
        exercise.startNumber = static_cast<uint32_t>(statement.integer(3));
        exercise.station = static_cast<int>(statement.integer(4));
        exercise.askedCourse = static_cast<int>(statement.integer(5));
        exercise.goalMiles = static_cast<float>(statement.real(6));
        exercise.arcMiles = static_cast<float>(statement.real(7));
        exercise.fromRadial = static_cast<int>(statement.integer(8));
        exercise.toRadial = static_cast<int>(statement.integer(9));
        exercise.clockwise = statement.integer(10) != 0;
        exercise.start.aircraftX = static_cast<float>(statement.real(11));
        exercise.start.aircraftY = static_cast<float>(statement.real(12));
        exercise.start.heading = static_cast<float>(statement.real(13));
        exercise.start.airspeed = static_cast<float>(statement.real(14));
        exercise.start.windSpeed = static_cast<int16_t>(statement.integer(15));
        exercise.start.windDirection = static_cast<int16_t>(statement.integer(16));
        exercise.start.obsCourse = static_cast<float>(statement.real(17));
        exercise.standard = known(standardNamed(statement.text(25)), "standard");
        flight.lesson = readLesson(statement, 26);
        if (const std::optional<std::string> limits = statement.optionalText(31))
            exercise.limits = known(limitsStored(exercise.standard, *limits), "limit");
        ExerciseResult& result = flight.result;
        result.end = known(exerciseEndNamed(statement.text(18)), "ending");
        if (const auto score = statement.optionalInteger(19))
            result.score = static_cast<int>(*score);
        result.passed = statement.integer(20) != 0;
        result.reason = statement.text(21);
        result.seconds = statement.real(22);
        result.establishedAfter = statement.optionalReal(23);
        std::optional<FlightRecord> record = decodeFlightRecord(statement.blob(24));
        if (!record)
            return failure("its record is damaged");
        flight.record = std::move(*record);
        result.criteria = readCriteria(*database_, schemaVersion_, id);
        return flight;
    } catch (const std::runtime_error& error) {
        return failure(error.what());
    }
}

Outcome<std::vector<LessonFlight>> Logbook::lessonFlights(const std::string& pilot) const
{
    try {
        const std::string query = "SELECT f.start_utc, f.score, " + lessonColumns(schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot WHERE p.name = ?1 ORDER BY f.start_utc, f.rowid";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, pilot);
        std::vector<LessonFlight> flights;
        while (statement.step()) {
            std::optional<FlightLesson> lesson = readLesson(statement, 2);
            if (!lesson)
                continue;
            LessonFlight flight{std::move(*lesson),
                                std::chrono::sys_seconds(std::chrono::seconds(statement.integer(0))), std::nullopt};
            if (const auto score = statement.optionalInteger(1))
                flight.score = static_cast<int>(*score);
            flights.push_back(std::move(flight));
        }
        return flights;
    } catch (const std::runtime_error& error) {
        return Outcome<std::vector<LessonFlight>>::failure("The lessons in the logbook " + quoted(path_)
                                                           + " cannot be read: " + error.what() + ".");
    }
}

Outcome<std::vector<ProgressFlight>> Logbook::progress(const std::string& pilot, ExerciseKind exercise) const
{
    try {
        const std::string query
            = "SELECT f.id, f.start_utc, f.score, f.outcome, c.name, c.measured, c.limit_value, c.target, c.unit, "
              "c.bound, c.passed, c.graded, c.flight IS NOT NULL, "
            + standardColumn(schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot LEFT JOIN criteria c ON c.flight = f.id "
              "WHERE p.name = ?1 AND f.exercise = ?2 "
              "ORDER BY f.start_utc, f.rowid, c.position";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, pilot);
        statement.bind(2, storedName(exercise));
        std::vector<ProgressFlight> flights;
        while (statement.step()) {
            const std::optional<Standard> standard = standardNamed(statement.text(13));
            if (!standard)
                continue; // a newer trainer's
            std::string id = statement.text(0);
            if (flights.empty() || flights.back().id != id) {
                ProgressFlight flight;
                flight.id = std::move(id);
                flight.standard = *standard;
                flight.startUtc = std::chrono::sys_seconds(std::chrono::seconds(statement.integer(1)));
                if (const auto score = statement.optionalInteger(2))
                    flight.score = static_cast<int>(*score);
                flight.outcome = statement.text(3);
                flights.push_back(std::move(flight));
            }
            if (statement.integer(12) == 0)
                continue; // a flight without criteria
            const std::optional<Unit> unit = unitNamed(statement.text(8));
            const std::optional<Bound> bound = boundNamed(statement.text(9));
            if (!unit || !bound)
                continue;
            Criterion figure;
            figure.name = statement.text(4);
            figure.measured = statement.optionalReal(5);
            figure.limit = statement.real(6);
            figure.target = statement.optionalReal(7);
            figure.unit = *unit;
            figure.bound = *bound;
            figure.passed = statement.integer(10) != 0;
            figure.graded = statement.integer(11) != 0;
            flights.back().criteria.push_back(std::move(figure));
        }
        return flights;
    } catch (const std::runtime_error& error) {
        return Outcome<std::vector<ProgressFlight>>::failure("The progress in the logbook " + quoted(path_)
                                                             + " cannot be read: " + error.what() + ".");
    }
}

Outcome<bool> Logbook::changeRow(const char* what, const char* sql, const std::string& parameter)
{
    if (const auto refused = refusal(what))
        return Outcome<bool>::failure(*refused);
    try {
        SqliteTransaction transaction(*database_);
        database_->prepare(sql).bind(1, parameter).run();
        const bool changed = database_->integer("SELECT changes()") > 0;
        transaction.commit();
        return changed;
    } catch (const SqliteError& error) {
        return Outcome<bool>::failure(writeFailure(what, error.what()));
    }
}

Outcome<bool> Logbook::deleteFlight(const std::string& id)
{
    return changeRow("The flight could not be deleted from", "DELETE FROM flights WHERE id = ?1", id);
}

Outcome<bool> Logbook::addPilot(const std::string& name)
{
    constexpr const char* what = "The pilot could not be added to";
    if (name.empty())
        return Outcome<bool>::failure(std::string(what) + " the logbook: a pilot needs a name.");
    return changeRow(what, insertPilot, name);
}

Outcome<std::vector<std::string>> Logbook::pilots() const
{
    try {
        SqliteStatement statement = database_->prepare("SELECT name FROM pilots ORDER BY name");
        std::vector<std::string> names;
        while (statement.step())
            names.push_back(statement.text(0));
        return names;
    } catch (const SqliteError& error) {
        return Outcome<std::vector<std::string>>::failure("The pilots in the logbook " + quoted(path_)
                                                          + " cannot be read: " + error.what() + ".");
    }
}
