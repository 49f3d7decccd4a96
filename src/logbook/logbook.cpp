/*
 * Keeps flights, their criteria and records, the pilots and the flights waiting for a school's
 * server in one SQLite file. Opening inspects an existing file before anything may write to it,
 * then sets up the connection and brings the schema up to date; a file that is newer or may not be
 * written gives a logbook that only reads. Writing methods ask refusal first and do their work in
 * one transaction. Reading methods fit their queries to the file's schema version, and database
 * errors come back as failed outcomes with a message to show.
 */
#include "logbook.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string_view>

#include "flightColumns.h"
#include "logbookSchema.h"
#include "sqliteDatabase.h"
#include "storedNames.h"

namespace {

// A file the logbook will not touch, with why in a few words.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that is foreign or damaged has no kind here: inspect throws Refused for it.
enum class FileKind { Empty, Logbook, NewerLogbook };

// Looks at a file through a read-only connection, so that nothing is written to a file that is
// not a logbook or is damaged. The tables of flights are checked whole; a record is checked when
// it is read, so that opening does not grow with the hours flown.
FileKind inspect(SqliteDatabase& database)
{
    const int64_t applicationId = database.integer("PRAGMA application_id");
    const int64_t version = database.integer("PRAGMA user_version");
    const int64_t objects = database.integer("SELECT count(*) FROM sqlite_schema");
    // All three must be zero. Another program's database may carry no id or version and still hold
    // tables, and taking it for empty would put the logbook's tables among them.
    if (applicationId == 0 && version == 0 && objects == 0)
        return FileKind::Empty;
    if (applicationId != logbookApplicationId || version < 1)
        throw Refused("it is not a logbook");
    // Decided before the checks below, which name the tables as this version knows them.
    if (version > currentSchemaVersion())
        return FileKind::NewerLogbook;
    for (const char* check :
         {"PRAGMA quick_check(pilots)", "PRAGMA quick_check(flights)", "PRAGMA quick_check(criteria)"}) {
        SqliteStatement statement = database.prepare(check);
        // The first finding is enough to say so; SQLite spreads its findings over lines.
        if (statement.step() && statement.text(0) != "ok") {
            std::string finding = statement.text(0);
            std::replace(finding.begin(), finding.end(), '\n', ' ');
            // Ends in a space because the line break that followed it has just been turned into
            // one; the replacement has to come first for the heading to match.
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
    // SQLite leaves foreign keys unenforced unless each connection asks for them.
    database.execute("PRAGMA foreign_keys = ON");
    // A flight is on the disk when its transaction ends, even if the power goes next.
    database.execute("PRAGMA synchronous = FULL");
    // SQLite answers with the mode now in force and may keep the old one without an error, so the
    // answer itself is compared.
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
        // Eight digits and the closing zero. The padding keeps the id at 32 digits: a word of 0x1f
        // is written as 0000001f.
        std::array<char, 9> digits{};
        std::snprintf(digits.data(), digits.size(), "%08x", static_cast<unsigned>(entropy()));
        id += digits.data();
    }
    return id;
}

// A name already there changes nothing, so writeFlight can run this for each flight, and addPilot
// can tell a new name from a known one by the rows changed.
constexpr const char* insertPilot = "INSERT INTO pilots (name) VALUES (?1) ON CONFLICT (name) DO NOTHING";

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Binds each alternative by its own type. An empty value becomes null through an optional without
// a value, whose int64_t only picks the overload.
void bindStored(SqliteStatement& statement, int index, const StoredValue& value)
{
    std::visit(
        [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                statement.bind(index, std::optional<int64_t>());
            else
                statement.bind(index, v);
        },
        value);
}

// The caller has bound the first leadingCount parameters; the columns take those after them, from
// ?3 when it is 2. Their order must be that of the names the statement was built from.
void bindColumns(SqliteStatement& statement, int leadingCount, const std::vector<StoredColumn>& columns)
{
    int number = leadingCount;
    for (const StoredColumn& column : columns)
        bindStored(statement, ++number, column.value);
}

// Has to run inside the caller's transaction, since it fills several tables. The pilot goes in
// first because the flight looks up its pilot's id by name, and the flight goes ahead of the
// criteria and the record, which refer to it.
void writeFlight(SqliteDatabase& database, const std::string& id, const std::string& pilot,
                 const ExerciseResult& result, const std::vector<uint8_t>& record, std::chrono::sys_seconds startUtc,
                 const std::optional<FlightLesson>& lesson)
{
    database.prepare(insertPilot).bind(1, pilot).run();
    static const std::string insertFlight = insertStatement(
        "flights", "id, pilot", "?1, (SELECT id FROM pilots WHERE name = ?2)", 2, flightColumnNames(), '?');
    SqliteStatement flight = database.prepare(insertFlight.c_str());
    flight.bind(1, id).bind(2, pilot);
    bindColumns(flight, 2, flightColumns(result, startUtc, lesson));
    flight.run();
    static const std::string insertCriterion
        = insertStatement("criteria", "flight, position", "?1, ?2", 2, criterionColumnNames(), '?');
    SqliteStatement criterion = database.prepare(insertCriterion.c_str());
    // Numbers the criteria from 0 in the order they were graded in the result; the readers sort by
    // it to get that order back.
    int64_t position = 0;
    for (const Criterion& c : result.criteria) {
        criterion.bind(1, id).bind(2, position++);
        bindColumns(criterion, 2, criterionColumns(c));
        criterion.run();
        // SQLite takes new values for a statement only after it has been reset.
        criterion.reset();
    }
    database.prepare("INSERT INTO flight_records (flight, ticks) VALUES (?1, ?2)").bind(1, id).bind(2, record).run();
}

// A column as a file of an older version reads: such a file, open only for reading, cannot be
// brought up to date. Every flight before version 2 was graded by the trainer's own limits, and
// none before version 3 was flown in a lesson.
std::string readColumn(const char* table, const std::string& name, int schemaVersion)
{
    // A column that came later: the first schema version that has it, and the SQL literal read in
    // its place from a file older than that.
    struct Added {
        const char* name;
        int version;
        const char* before;
    };
    // A column added to flights or criteria later needs its line here, or a query on an older file
    // open only for reading would name a column that the file lacks. The match is by name alone,
    // whichever table is asked for.
    static constexpr Added added[] = {
        {"standard", 2, "'trainer'"},    {"trainers_limit", 2, "0"}, {"lesson", 3, "NULL"},
        {"lesson_run", 3, "NULL"},       {"lesson_step", 3, "NULL"}, {"lesson_steps", 3, "NULL"},
        {"lesson_pass_mark", 3, "NULL"}, {"limits", 3, "NULL"},
    };
    // For a file of version 2, lesson reads as NULL while standard reads as the column itself.
    for (const Added& column : added)
        if (name == column.name && schemaVersion < column.version)
            return column.before;
    return std::string(table) + "." + name;
}

// A literal takes the very place of its column, so the readers, which go by position, need not
// know the file's version.
std::string readColumns(const char* table, const std::vector<std::string>& names, int schemaVersion)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + readColumn(table, name, schemaVersion);
    return list;
}

// The five columns readLessonColumns reads, in its order.
const std::vector<std::string> lessonColumnNames{"lesson", "lesson_run", "lesson_step", "lesson_steps",
                                                 "lesson_pass_mark"};

std::vector<Criterion> readCriteria(SqliteDatabase& database, int schemaVersion, const std::string& id)
{
    const std::string query = "SELECT " + readColumns("c", criterionColumnNames(), schemaVersion)
        + " FROM criteria c WHERE c.flight = ?1 ORDER BY c.position";
    SqliteStatement statement = database.prepare(query.c_str());
    statement.bind(1, id);
    std::vector<Criterion> criteria;
    while (statement.step())
        criteria.push_back(readCriterionColumns(statement, 0));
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

// Defaulted here, where SqliteDatabase is a complete type that the unique_ptr can delete.
Logbook::~Logbook() = default;

Outcome<std::unique_ptr<Logbook>> Logbook::open(const std::filesystem::path& path)
{
    using Result = Outcome<std::unique_ptr<Logbook>>;
    const auto failure = [&](const std::string& reason) {
        return Result::failure("The logbook " + quoted(path) + " cannot be opened: " + reason + ".");
    };
    try {
        std::error_code error;
        // False both when the file is missing and when looking for it failed; the error code tells
        // the two apart in the branch after this one.
        if (std::filesystem::exists(path, error)) {
            // Lives only in this block, so the read-only connection is closed before the file is
            // opened for writing. For a newer logbook it is handed on instead and becomes the
            // logbook's own connection.
            auto reader = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadOnly);
            if (inspect(*reader) == FileKind::NewerLogbook) {
                // The file's own version is kept, so readColumn sees that it is past each added
                // column and reads them all from the tables.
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
            // Making the folders also gives false when they are there already, so only false
            // together with an error counts as a failure.
            return failure("its folder cannot be made (" + error.message() + ")");
        }
        auto database = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadWriteCreate);
        // SQLite may open a protected file for reading even though writing was asked for, so the
        // connection is asked what it got.
        if (database->readOnly()) {
            // The file is there but may not be written: read what it holds.
            if (inspect(*database) == FileKind::Empty)
                throw Refused("it may not be written");
            std::string notice = "The logbook " + quoted(path)
                + " may not be written: it is only read, and no flight is written to it.";
            // This file may be older than the current schema and cannot be migrated; the version
            // kept here lets the queries fill in the columns it lacks.
            const auto version = static_cast<int>(database->integer("PRAGMA user_version"));
            return std::unique_ptr<Logbook>(
                new Logbook(path, std::move(database), Access::ReadOnly, std::move(notice), version));
        }
        // The settings come before the migration, so that its changes are journaled and flushed to
        // the disk like those of a flight. After it, the file has the current version, which is
        // what the logbook is given.
        prepareForWriting(*database);
        migrateToCurrent(*database);
        return std::unique_ptr<Logbook>(
            new Logbook(path, std::move(database), Access::ReadWrite, {}, currentSchemaVersion()));
    } catch (const std::runtime_error& error) {
        // The reason closes the sentence, which is why Refused holds only a few words: "cannot be
        // opened: it is not a logbook."
        return failure(error.what());
    }
}

// The first part has to end in a word that leads on to "the logbook", as in "The flight could not
// be deleted from".
std::string Logbook::writeFailure(const char* what, const std::string& reason) const
{
    return std::string(what) + " the logbook " + quoted(path_) + ": " + reason + ".";
}

// The message when the logbook only reads, none when it may be written. Writing methods ask it
// before they touch the database.
std::optional<std::string> Logbook::refusal(const char* what) const
{
    if (access_ == Access::ReadOnly)
        return writeFailure(what, "it is open only for reading");
    return std::nullopt;
}

// Gives back the new flight's id. Saving the same flight twice would make two flights, since each
// call draws an id of its own.
Outcome<std::string> Logbook::saveFlight(const std::string& pilot, const ExerciseResult& result,
                                         const FlightRecord& record, std::chrono::sys_seconds startUtc,
                                         const std::optional<FlightLesson>& lesson,
                                         const std::optional<std::string>& sendTo)
{
    constexpr const char* what = "The flight could not be written to";
    if (const auto refused = refusal(what))
        return Outcome<std::string>::failure(*refused);
    if (pilot.empty())
        return Outcome<std::string>::failure(std::string(what) + " the logbook: it has no pilot's name.");
    // Packed before the transaction begins, which then holds nothing but database work.
    const std::vector<uint8_t> ticks = encodeFlightRecord(record);
    try {
        const std::string id = newFlightId();
        // The flight, its criteria, its record and its place in the outbox share this transaction,
        // so a flight cannot wait for the server without being in the logbook.
        SqliteTransaction transaction(*database_);
        writeFlight(*database_, id, pilot, result, ticks, startUtc, lesson);
        if (sendTo)
            database_->prepare("INSERT INTO school_outbox (flight, server) VALUES (?1, ?2)")
                .bind(1, id)
                .bind(2, *sendTo)
                .run();
        transaction.commit();
        return id;
    } catch (const std::runtime_error& error) {
        return Outcome<std::string>::failure(writeFailure(what, error.what()));
    }
}

Outcome<std::vector<FlightSummary>> Logbook::flights(const FlightFilter& filter) const
{
    try {
        // The columns stand in the order readSummaryColumns reads them. A filter left empty is
        // bound as null, which lets each row pass that condition. Flights that start in the same
        // second are ordered by rowid, the later one first.
        const std::string query = "SELECT f.id, p.name, f.start_utc, f.exercise, f.start_number, f.score, f.outcome, "
                                  "f.seconds, "
            + readColumn("f", "standard", schemaVersion_) + ", " + readColumns("f", lessonColumnNames, schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot "
              "WHERE (?1 IS NULL OR p.name = ?1) AND (?2 IS NULL OR f.exercise = ?2) "
              "ORDER BY f.start_utc DESC, f.rowid DESC";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, filter.pilot);
        statement.bind(2, filter.exercise ? std::optional(storedName(*filter.exercise)) : std::nullopt);
        std::vector<FlightSummary> summaries;
        // A row that readSummaryColumns gives no summary for is left out of the list; it does not
        // make the whole list fail.
        while (statement.step())
            if (std::optional<FlightSummary> summary = readSummaryColumns(statement))
                summaries.push_back(std::move(*summary));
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
        // The name is column 0, the record 1, and the flight's own columns start at 2, as the
        // readers below expect. The joins need a pilot and a record, so a flight lacking either is
        // reported as not there.
        const std::string query = "SELECT p.name, r.ticks, " + readColumns("f", flightColumnNames(), schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot JOIN flight_records r ON r.flight = f.id "
              "WHERE f.id = ?1";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, id);
        if (!statement.step())
            return failure("there is no such flight");
        StoredFlight stored = readFlightColumns(statement, 2);
        // Opening the logbook does not look into the records, so a damaged one shows up only here.
        std::optional<FlightRecord> record = decodeFlightRecord(statement.blob(1));
        if (!record)
            return failure("its record is damaged");
        LoggedFlight flight{id,
                            statement.text(0),
                            stored.startUtc,
                            std::move(stored.result),
                            std::move(*record),
                            std::move(stored.lesson)};
        // Criteria have a table of their own, one row each, and so are not among the flight's
        // columns.
        flight.result.criteria = readCriteria(*database_, schemaVersion_, id);
        return flight;
    } catch (const std::runtime_error& error) {
        return failure(error.what());
    }
}

Outcome<std::vector<LessonFlight>> Logbook::lessonFlights(const std::string& pilot) const
{
    try {
        // Oldest first, as lessonRuns needs it to let a step's newest flight count. The lesson's
        // columns start at 2, behind the start and the score.
        const std::string query = "SELECT f.start_utc, f.score, " + readColumns("f", lessonColumnNames, schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot WHERE p.name = ?1 ORDER BY f.start_utc, f.rowid";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, pilot);
        std::vector<LessonFlight> flights;
        while (statement.step()) {
            std::optional<FlightLesson> lesson = readLessonColumns(statement, 2);
            // The query takes all of the pilot's flights; those flown outside a lesson drop out
            // here.
            if (!lesson)
                continue;
            LessonFlight flight{std::move(*lesson),
                                std::chrono::sys_seconds(std::chrono::seconds(statement.integer(0))), std::nullopt};
            // A null score stays empty and does not become 0, which would pull down the run's
            // mean.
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
        // One row for each criterion, so a flight with three gives three rows. The left join keeps
        // a flight without criteria as a single row of nulls, and "c.flight IS NOT NULL" tells
        // that row from a real criterion. The order keeps a flight's rows together and its
        // criteria in their places.
        const std::string query
            = "SELECT f.id, f.start_utc, f.score, f.outcome, c.name, c.measured, c.limit_value, c.target, c.unit, "
              "c.bound, c.passed, c.graded, c.flight IS NOT NULL, "
            + readColumn("f", "standard", schemaVersion_)
            + " FROM flights f JOIN pilots p ON p.id = f.pilot LEFT JOIN criteria c ON c.flight = f.id "
              "WHERE p.name = ?1 AND f.exercise = ?2 "
              "ORDER BY f.start_utc, f.rowid, c.position";
        SqliteStatement statement = database_->prepare(query.c_str());
        statement.bind(1, pilot);
        statement.bind(2, storedName(exercise));
        return readProgressRows(statement);
    } catch (const std::runtime_error& error) {
        return Outcome<std::vector<ProgressFlight>>::failure("The progress in the logbook " + quoted(path_)
                                                             + " cannot be read: " + error.what() + ".");
    }
}

// Runs one statement with one text parameter. False means that no row matched or needed a change,
// which is not a failure.
Outcome<bool> Logbook::changeRow(const char* what, const char* sql, const std::string& parameter)
{
    if (const auto refused = refusal(what))
        return Outcome<bool>::failure(*refused);
    try {
        SqliteTransaction transaction(*database_);
        database_->prepare(sql).bind(1, parameter).run();
        // Counts the rows of the statement run last on this connection, so nothing may come
        // between the two.
        const bool changed = database_->integer("SELECT changes()") > 0;
        transaction.commit();
        return changed;
    } catch (const SqliteError& error) {
        return Outcome<bool>::failure(writeFailure(what, error.what()));
    }
}

Outcome<std::vector<std::string>> Logbook::waitingFlights(const std::string& server) const
{
    if (schemaVersion_ < 4)
        return std::vector<std::string>(); // older than sending to a school
    try {
        // In the order the flights were put in the outbox. Giving them a new server updates their
        // rows in place, so the order outlasts that.
        SqliteStatement statement
            = database_->prepare("SELECT flight FROM school_outbox WHERE server = ?1 ORDER BY rowid");
        statement.bind(1, server);
        std::vector<std::string> ids;
        while (statement.step())
            ids.push_back(statement.text(0));
        return ids;
    } catch (const SqliteError& error) {
        return Outcome<std::vector<std::string>>::failure("The flights waiting in the logbook " + quoted(path_)
                                                          + " cannot be read: " + error.what() + ".");
    }
}

// Takes the flight out of the outbox alone; it stays in the logbook. False when it was not
// waiting.
Outcome<bool> Logbook::flightSent(const std::string& id)
{
    return changeRow("The flight could not be marked as sent in", "DELETE FROM school_outbox WHERE flight = ?1", id);
}

// Moves each waiting flight to this server, whichever one it waited for. Those that wait for it
// already are left alone, so false means there was nothing to move.
Outcome<bool> Logbook::waitForServer(const std::string& server)
{
    return changeRow("The waiting flights could not be given the school's new server in",
                     "UPDATE school_outbox SET server = ?1 WHERE server <> ?1", server);
}

// Names only the flights table; what becomes of rows elsewhere that refer to the flight is up to
// the schema's foreign keys, which prepareForWriting switched on.
Outcome<bool> Logbook::deleteFlight(const std::string& id)
{
    return changeRow("The flight could not be deleted from", "DELETE FROM flights WHERE id = ?1", id);
}

// A name that is already there gives false and leaves the pilot as it was; only an empty name is
// refused outright.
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
        // Read from the pilots' own table, so a pilot who was added but has not flown is listed
        // too.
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
