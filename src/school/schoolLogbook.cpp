/*
 * Keeps flights on a school's PostgreSQL server and reads them back as lists, single flights, a
 * pilot's progress and the class table. open is the way in: it connects, checks the version of the
 * tables and settles whether they may be written. Each later call builds its parameters, runs its
 * SQL on the one connection and turns the rows into values. A PostgresError becomes the message of
 * a failed Outcome. Optional filters are sent as NULL, which switches off their part of a fixed
 * statement.
 */
#include "schoolLogbook.h"

#include <string_view>

#include "flightColumns.h"
#include "postgresConnection.h"

namespace {

// The version of the server's tables this trainer writes, as data/school/setup.sql sets it.
constexpr int64_t schoolTablesVersion = 1;

// SQLSTATEs the trainer tells apart.
constexpr const char* undefinedTable = "42P01";
constexpr const char* insufficientPrivilege = "42501";
constexpr const char* invalidSchemaName = "3F000";

// The reason as the end of a sentence: libpq's own may end in a question mark already.
std::string endOfSentence(const std::string& reason)
{
    // "timed out" gains a full stop, while "Is it running?" keeps its own mark.
    return !reason.empty() && std::string_view(".?!").find(reason.back()) != std::string_view::npos ? reason
                                                                                                    : reason + ".";
}

std::string columnList(const char* table, const std::vector<std::string>& names)
{
    // Table f with the names score and outcome gives "f.score, f.outcome". The names go straight
    // into the SQL, so they must come from the code, never from input.
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + std::string(table) + "." + name;
    return list;
}

void addColumns(PostgresParameters& parameters, const std::vector<StoredColumn>& columns)
{
    // Parameters are matched by number alone, so the columns must come in the order of the names
    // in the statement.
    for (const StoredColumn& column : columns)
        parameters.add(column.value);
}

StoredValue optionalSeconds(const std::optional<std::chrono::sys_seconds>& time)
{
    return time ? StoredValue(int64_t{time->time_since_epoch().count()}) : StoredValue();
}

} // namespace

SchoolLogbook::SchoolLogbook(SchoolServer server, std::unique_ptr<PostgresConnection> connection)
    : server_(std::move(server))
    , connection_(std::move(connection))
{
}

SchoolLogbook::~SchoolLogbook() = default;

std::string SchoolLogbook::failure(const std::string& what, const std::string& reason) const
{
    // The reason "timed out" after "The class cannot be read from" gives "The class cannot be read
    // from the school's logbook (school on db as ann): timed out."
    return what + " the school's logbook (" + server_.shown() + "): " + endOfSentence(reason);
}

Outcome<std::unique_ptr<SchoolLogbook>> SchoolLogbook::open(const SchoolServer& server)
{
    using Result = Outcome<std::unique_ptr<SchoolLogbook>>;
    const auto refused = [&](const std::string& reason) {
        return Result::failure("The school's logbook (" + server.shown()
                               + ") cannot be opened: " + endOfSentence(reason));
    };
    try {
        // The constructor is private, out of make_unique's reach. A failed connection throws with
        // an empty SQLSTATE, and so ends in the last refusal below.
        std::unique_ptr<SchoolLogbook> school(new SchoolLogbook(server, std::make_unique<PostgresConnection>(server)));
        // max gives one row even from an empty table, with NULL in it, so it is the NULL that
        // tells a version never set.
        PostgresRows version = school->connection_->execute("SELECT max(version) FROM quorvane.logbook_version");
        if (!version.step() || !version.optionalInteger(0))
            return refused("its version is not set; its administrator runs setup.sql again");
        // With schoolTablesVersion at 1, a stored 2 makes the logbook read-only and a stored 1
        // leaves it writable.
        if (*version.optionalInteger(0) > schoolTablesVersion) {
            school->readOnly_ = true;
            school->notice_ = "The school's logbook (" + server.shown()
                + ") was set up for a newer version of the trainer: it is only read, and flights wait on this "
                  "computer.";
        }
        PostgresRows instructor
            = school->connection_->execute("SELECT pg_has_role(current_user, 'quorvane_instructor', 'MEMBER')");
        // A boolean, which integer reads as 1 or 0.
        school->readsWholeClass_ = instructor.step() && instructor.integer(0) != 0;
        return school;
    } catch (const PostgresError& error) {
        // Told apart by SQLSTATE, as the server's wording changes with its language.
        if (error.sqlState == undefinedTable || error.sqlState == invalidSchemaName)
            return refused("the server holds no trainer's logbook; its administrator sets one up with setup.sql");
        if (error.sqlState == insufficientPrivilege)
            return refused("this login is neither a student's nor an instructor's of the school");
        return refused(error.what());
    }
}

Outcome<bool> SchoolLogbook::sendFlight(const LoggedFlight& flight)
{
    constexpr const char* what = "The flight could not be sent to";
    if (readOnly_)
        return Outcome<bool>::failure(notice_);
    // Built once, on the first call. An id the server holds already is skipped without an error,
    // which would have aborted the transaction.
    static const std::string insertFlight
        = insertStatement("quorvane.flights", "id, pilot", "$1, $2", 2, flightColumnNames(), '$')
        + " ON CONFLICT (id) DO NOTHING";
    static const std::string insertCriterion
        = insertStatement("quorvane.criteria", "flight, position", "$1, $2", 2, criterionColumnNames(), '$');
    try {
        // Leaving before commit, by return or throw, rolls back, so a flight is not stored without
        // its criteria and record.
        PostgresTransaction transaction(*connection_);
        PostgresParameters flightRow;
        flightRow.add(flight.id).add(flight.pilot);
        addColumns(flightRow, flightColumns(flight.result, flight.startUtc, flight.lesson));
        // A flight's row is committed only together with the rest, so finding it there is proof
        // enough; this return rolls back a transaction that wrote nothing.
        if (connection_->execute(insertFlight, flightRow).changed() == 0)
            return false; // it arrived before, whole, and its answer was lost
        int64_t position = 0;
        for (const Criterion& criterion : flight.result.criteria) {
            PostgresParameters row;
            row.add(flight.id).add(StoredValue(position++));
            addColumns(row, criterionColumns(criterion));
            connection_->execute(insertCriterion, row);
        }
        const std::vector<uint8_t> ticks = encodeFlightRecord(flight.record);
        PostgresParameters record;
        // ticks is a byte vector, so add takes its span overload and it goes out in binary.
        record.add(flight.id).add(ticks);
        connection_->execute("INSERT INTO quorvane.flight_records (flight, ticks) VALUES ($1, $2)", record);
        // If the link drops during COMMIT, the flight may or may not be stored. This reports a
        // failure, and a resend settles it: false if it was stored, true if it was not.
        transaction.commit();
        return true;
    } catch (const PostgresError& error) {
        return Outcome<bool>::failure(failure(what, error.what()));
    }
}

Outcome<std::vector<FlightSummary>> SchoolLogbook::flights(const FlightFilter& filter) const
{
    try {
        PostgresParameters parameters;
        // Both are sent whether set or not: for pilot Ann and no exercise, $1 is Ann and $2 is
        // NULL, so the second test lets every exercise through.
        parameters.add(optionalStored(filter.pilot))
            .add(optionalStored(filter.exercise ? std::optional(storedName(*filter.exercise)) : std::nullopt));
        // The casts give a type to parameters that are sent without one. Flights that start in the
        // same second are ordered by id, so the list is stable.
        PostgresRows rows = connection_->execute(
            "SELECT f.id, f.pilot, f.start_utc, f.exercise, f.start_number, f.score, f.outcome, f.seconds, "
            "f.standard, f.lesson FROM quorvane.flights f "
            "WHERE ($1::text IS NULL OR f.pilot = $1) AND ($2::text IS NULL OR f.exercise = $2) "
            "ORDER BY f.start_utc DESC, f.id DESC",
            parameters);
        std::vector<FlightSummary> summaries;
        while (rows.step())
            if (std::optional<FlightSummary> summary = readSummaryColumns(rows))
                summaries.push_back(std::move(*summary));
        return summaries;
    } catch (const PostgresError& error) {
        return Outcome<std::vector<FlightSummary>>::failure(failure("The flights cannot be read from", error.what()));
    }
}

Outcome<LoggedFlight> SchoolLogbook::flight(const std::string& id) const
{
    const std::string what = "The flight " + id + " cannot be read from";
    try {
        PostgresParameters parameters;
        parameters.add(id);
        // pilot is column 0 and ticks column 1, so the flight's own columns start at 2, where
        // readFlightColumns is told to begin.
        static const std::string query = "SELECT f.pilot, r.ticks, " + columnList("f", flightColumnNames())
            + " FROM quorvane.flights f JOIN quorvane.flight_records r ON r.flight = f.id WHERE f.id = $1";
        PostgresRows row = connection_->execute(query, parameters);
        // The query gives no row in either case, so the message names both.
        if (!row.step())
            return Outcome<LoggedFlight>::failure(failure(what, "there is no such flight, or it is not yours to read"));
        StoredFlight stored = readFlightColumns(row, 2);
        std::optional<FlightRecord> record = decodeFlightRecord(row.blob(1));
        if (!record)
            return Outcome<LoggedFlight>::failure(failure(what, "its record is damaged"));
        LoggedFlight flight{
            id, row.text(0), stored.startUtc, std::move(stored.result), std::move(*record), std::move(stored.lesson)};
        static const std::string criteriaQuery = "SELECT " + columnList("c", criterionColumnNames())
            + " FROM quorvane.criteria c WHERE c.flight = $1 ORDER BY c.position";
        PostgresRows criteria = connection_->execute(criteriaQuery, parameters);
        while (criteria.step())
            flight.result.criteria.push_back(readCriterionColumns(criteria, 0));
        return flight;
    } catch (const std::runtime_error& error) {
        // Caught as runtime_error, the base of PostgresError, so one thrown while decoding the
        // record or reading a column is reported the same way.
        return Outcome<LoggedFlight>::failure(failure(what, error.what()));
    }
}

Outcome<std::vector<ProgressFlight>> SchoolLogbook::progress(const std::string& pilot, ExerciseKind exercise,
                                                             const std::optional<std::string>& student) const
{
    try {
        PostgresParameters parameters;
        parameters.add(pilot).add(storedName(exercise)).add(optionalStored(student));
        // One row for each criterion: a flight with three gives three, kept together by the order.
        // The LEFT JOIN still gives a flight without criteria one row, with NULLs and a false from
        // c.flight IS NOT NULL.
        PostgresRows rows = connection_->execute(
            "SELECT f.id, f.start_utc, f.score, f.outcome, c.name, c.measured, c.limit_value, c.target, c.unit, "
            "c.bound, c.passed, c.graded, c.flight IS NOT NULL, f.standard "
            "FROM quorvane.flights f LEFT JOIN quorvane.criteria c ON c.flight = f.id "
            "WHERE f.pilot = $1 AND f.exercise = $2 AND ($3::text IS NULL OR f.owner = $3) "
            "ORDER BY f.start_utc, f.id, c.position",
            parameters);
        return readProgressRows(rows);
    } catch (const PostgresError& error) {
        return Outcome<std::vector<ProgressFlight>>::failure(failure("The progress cannot be read from", error.what()));
    }
}

Outcome<std::vector<ClassCell>> SchoolLogbook::classTable(const ClassFilter& filter) const
{
    try {
        PostgresParameters parameters;
        parameters.add(optionalSeconds(filter.from)).add(optionalSeconds(filter.until));
        // array_agg, newest first, keeps NULLs and max skips them: scores of 70, 90 and none, the
        // last one newest, give no latest score and a best of 90. The until end is exclusive, so
        // adjoining ranges never count a flight twice. One pilot's name sent by two logins gives
        // two cells for an exercise.
        PostgresRows rows = connection_->execute(
            "SELECT pilot, exercise, count(*), (array_agg(score ORDER BY start_utc DESC, id DESC))[1], max(score), "
            "bool_or(passed <> 0), max(start_utc), owner FROM quorvane.flights "
            "WHERE ($1::bigint IS NULL OR start_utc >= $1) AND ($2::bigint IS NULL OR start_utc < $2) "
            "GROUP BY pilot, owner, exercise ORDER BY lower(pilot), pilot, owner, exercise",
            parameters);
        std::vector<ClassCell> cells;
        while (rows.step()) {
            const std::optional<ExerciseKind> exercise = exerciseKindNamed(rows.text(1));
            if (!exercise)
                continue; // a newer trainer's
            ClassCell cell;
            cell.pilot = rows.text(0);
            cell.exercise = *exercise;
            cell.flights = static_cast<int>(rows.integer(2));
            if (const auto latest = rows.optionalInteger(3))
                cell.latestScore = static_cast<int>(*latest);
            if (const auto best = rows.optionalInteger(4))
                cell.bestScore = static_cast<int>(*best);
            cell.passed = rows.integer(5) != 0;
            cell.lastFlown = std::chrono::sys_seconds(std::chrono::seconds(rows.integer(6)));
            cell.student = rows.text(7);
            cells.push_back(std::move(cell));
        }
        return cells;
    } catch (const PostgresError& error) {
        return Outcome<std::vector<ClassCell>>::failure(failure("The class cannot be read from", error.what()));
    }
}
