/*
 * Checks the logbook on real files in a temporary folder: what is saved comes back unchanged,
 * lists are filtered and ordered, older files are migrated, and files that are damaged, foreign,
 * newer or not writable are refused or only read. The tests open a Logbook, save flights that were
 * flown in memory and read them again, often after closing and opening the file. Raw SQLite
 * connections prepare or inspect what a Logbook would not show. Tests that need a crash, a size
 * limit or fewer rights run in a forked child.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "flownFlight.h"
#include "lessonLimits.h"
#include "logbook.h"
#include "logbookSchema.h"
#include "sqliteDatabase.h"
#include "storedNames.h"

namespace {

using std::chrono::sys_seconds;
namespace fs = std::filesystem;

constexpr sys_seconds christmas{std::chrono::seconds(1798200000)};

// Reads through stream buffer iterators, which do not skip white space, so the vector holds the
// file byte for byte. Tests take it before and after an open to show that the file was not
// changed. A file that cannot be opened gives an empty vector.
std::vector<char> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the bytes
// are in the file when the function returns.
void writeBytes(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test a folder of its own, removed afterwards, and a flight half a minute long that
// was flown while the fixture was built. open and save record a failure with the logbook's message
// and go on, giving back null or an empty id.
class LogbookTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so it needs a string that can be
        // changed; folder_ is set only once it has succeeded.
        std::string folder = (fs::temp_directory_path() / "logbookTest-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
    }
    // Forked children leave through _exit, so they do not come here and delete the folder while
    // the parent still uses it.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "logbook.sqlite"; }

    std::unique_ptr<Logbook> open(const fs::path& path)
    {
        Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(path);
        EXPECT_TRUE(opened) << opened.message();
        return opened ? std::move(opened.value()) : nullptr;
    }

    std::string save(Logbook& logbook, const std::string& pilot, const FlownFlight& flight,
                     sys_seconds start = christmas)
    {
        const Outcome<std::string> id = logbook.saveFlight(pilot, flight.result, flight.record, start);
        EXPECT_TRUE(id) << id.message();
        return id ? id.value() : std::string();
    }

    // A logbook holding a flight, closed.
    void makeLogbook()
    {
        // The logbook is closed at the end of the function, which leaves the flight in the main
        // file, where the damage cases can reach it, and not in the write-ahead log.
        const std::unique_ptr<Logbook> logbook = open(file());
        save(*logbook, "Ann", shortFlight_);
    }

    fs::path folder_;
    FlownFlight shortFlight_ = flyFlight(ExerciseKind::DmeArc, 11, 0.5);
};

TEST_F(LogbookTest, FlightsComeBackWholeWithTheirCriteriaAndRecords)
{
    const FlownFlight flights[] = {
        flyFlight(ExerciseKind::RadialOutbound, 7, 3),
        flyFlight(ExerciseKind::Hold, 2, 1),
        shortFlight_,
    };
    // Without criteria the comparison of the results would say nothing about how criteria are
    // stored.
    ASSERT_FALSE(flights[0].result.criteria.empty());
    std::vector<std::string> ids;
    {
        const std::unique_ptr<Logbook> logbook = open(file());
        // The start is worked out before the id is added, so the flights start 0, 1 and 2 minutes
        // after christmas.
        for (const FlownFlight& flight : flights)
            ids.push_back(save(*logbook, "Ann", flight, christmas + std::chrono::minutes(ids.size())));
    }
    // A second logbook on the same file, opened after the first was closed, so what is read comes
    // from the file.
    const std::unique_ptr<Logbook> logbook = open(file());
    for (size_t i = 0; i < ids.size(); ++i) {
        const Outcome<LoggedFlight> read = logbook->flight(ids[i]);
        ASSERT_TRUE(read) << read.message();
        EXPECT_EQ(read->id, ids[i]);
        EXPECT_EQ(read->pilot, "Ann");
        EXPECT_EQ(read->startUtc, christmas + std::chrono::minutes(i));
        EXPECT_EQ(read->result, flights[i].result) << "flight " << i;
        EXPECT_TRUE(read->record == flights[i].record) << "flight " << i;
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 32u);
}

TEST_F(LogbookTest, EveryFigureOfAResultComesBackAsItWas)
{
    // Sets values that are easily changed on the way: empty optionals, a negative wind, a float
    // with no exact binary form, quotes, SQL and letters beyond ASCII. The result is compared as a
    // whole, so a field the logbook dropped would show.
    FlownFlight flight = shortFlight_;
    ExerciseResult& result = flight.result;
    result.end = ExerciseEnd::Stalled;
    result.score.reset();
    result.establishedAfter.reset();
    // Were this text pasted into a statement, its quote would end the string and the rest would
    // run as SQL.
    result.reason = "O'Brien's \"flight\"; DROP TABLE flights; --";
    result.exercise.start.windSpeed = -5;
    result.exercise.goalMiles = 0.1f;
    // One criterion is made without a measurement, the other measured 61.25 against a target of 60
    // with 15 allowed either side, a difference of 1.25.
    Criterion never = makeCriterion("entry", Unit::Entry, Bound::Equals, 0);
    never.graded = false;
    never.context = "(heading 042 at the fix)";
    Criterion around = makeCriterion("time", Unit::Seconds, Bound::Around, 15, 61.25);
    around.target = 60;
    around.passed = true;
    around.credit = 0.75;
    around.weight = 0.2;
    around.failure = "—";
    result.criteria = {never, around};
    const std::unique_ptr<Logbook> logbook = open(file());
    const std::string id = save(*logbook, "Zoë O'Neill", flight);
    const Outcome<LoggedFlight> read = logbook->flight(id);
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read->result, result);
    EXPECT_EQ(read->pilot, "Zoë O'Neill");
    ASSERT_TRUE(logbook->flights());
    EXPECT_EQ(logbook->flights()->size(), 1u);
}

TEST_F(LogbookTest, EachFlightKeepsItsStandardAndWhichOfItsLimitsWereTheTrainers)
{
    const std::unique_ptr<Logbook> logbook = open(file());
    std::vector<std::pair<std::string, ExerciseResult>> saved;
    // Goes through the standards by number, which needs them numbered from 0 without gaps.
    for (int standard = 0; standard < standardCount; ++standard) {
        FlownFlight flight = shortFlight_;
        flight.result.exercise.standard = static_cast<Standard>(standard);
        // Every other criterion's limit a stand-in, from the first or the second on.
        for (size_t i = 0; i < flight.result.criteria.size(); ++i)
            flight.result.criteria[i].trainersLimit = (i + static_cast<size_t>(standard)) % 2 == 0;
        saved.emplace_back(save(*logbook, "Ann", flight, christmas + std::chrono::minutes(standard)), flight.result);
    }
    const Outcome<std::vector<FlightSummary>> listed = logbook->flights();
    ASSERT_TRUE(listed) << listed.message();
    const Outcome<std::vector<ProgressFlight>> progress = logbook->progress("Ann", shortFlight_.result.exercise.kind);
    ASSERT_TRUE(progress) << progress.message();
    ASSERT_EQ(listed->size(), saved.size());
    ASSERT_EQ(progress->size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        const auto& [id, result] = saved[i];
        const Standard standard = result.exercise.standard;
        SCOPED_TRACE(standardTitle(standard));
        const Outcome<LoggedFlight> read = logbook->flight(id);
        ASSERT_TRUE(read) << read.message();
        EXPECT_EQ(read->result, result);
        // The list runs the other way from saved: with three flights, saved[0] would be listed[2].
        // Progress runs oldest first and takes the same index.
        EXPECT_EQ(listed.value()[saved.size() - 1 - i].standard, standard) << "newest first";
        EXPECT_EQ(progress.value()[i].standard, standard);
    }
}

// A flight flown in a lesson keeps which run and step it was; the version-1 file read above
// has none.
TEST_F(LogbookTest, AFlightOfALessonKeepsItsLessonRunAndStep)
{
    const std::unique_ptr<Logbook> logbook = open(file());
    const FlightLesson lesson{"Radials outbound", "run-1", 1, 3, 75};
    const std::string plain = save(*logbook, "Ann", shortFlight_, christmas);
    // Graded by the step's tighter figures, which come back exactly.
    ExerciseResult tighter = shortFlight_.result;
    // 0.1 + 0.2 is not the double nearest 0.3, so it comes back equal only if the stored figure
    // has enough digits to tell the two apart.
    tighter.exercise.limits = tightenedLimits(Standard::Trainer, {{"arcMiles", 0.3}, {"trackDegrees", 0.1 + 0.2}});
    const Outcome<std::string> inLesson
        = logbook->saveFlight("Ann", tighter, shortFlight_.record, christmas + std::chrono::minutes(5), lesson);
    ASSERT_TRUE(inLesson) << inLesson.message();
    EXPECT_EQ(logbook->flight(inLesson.value())->lesson, lesson);
    EXPECT_EQ(logbook->flight(inLesson.value())->result, tighter);
    EXPECT_EQ(logbook->flight(plain)->result.exercise.limits, std::nullopt);
    // The stored form is name=value pairs joined by semicolons; one unknown name or one letter
    // after a number refuses the whole text.
    EXPECT_EQ(limitsStored(Standard::Trainer, "arcMiles=0.3;holdTime=5"), std::nullopt) << "no such figure";
    EXPECT_EQ(limitsStored(Standard::Trainer, "arcMiles=0.3x"), std::nullopt);
    EXPECT_EQ(logbook->flight(plain)->lesson, std::nullopt);
    const Outcome<std::vector<FlightSummary>> listed = logbook->flights();
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ(listed.value()[0].lesson, "Radials outbound");
    EXPECT_EQ(listed.value()[1].lesson, std::nullopt);
    const Outcome<std::vector<LessonFlight>> lessons = logbook->lessonFlights("Ann");
    ASSERT_TRUE(lessons) << lessons.message();
    ASSERT_EQ(lessons->size(), 1u);
    EXPECT_EQ(lessons.value()[0].lesson, lesson);
    EXPECT_EQ(lessons.value()[0].score, shortFlight_.result.score);
    // A pilot the logbook has not heard of gives an empty list, not a failure.
    EXPECT_TRUE(logbook->lessonFlights("Ben")->empty());
    // Nothing of a lesson the checks refuse is written.
    for (const FlightLesson& bad :
         {FlightLesson{"", "run-2", 0, 1, 75}, FlightLesson{"Holds", "run-2", 0, 1, 101},
          FlightLesson{"Holds", "run-2", -1, 1, 75}, FlightLesson{"Holds", "run-2", 0, 0, 75}})
        EXPECT_FALSE(logbook->saveFlight("Ann", shortFlight_.result, shortFlight_.record, christmas, bad));
    // Refused are an empty title, a pass mark of 101, a step of -1 and a lesson of 0 steps; the
    // count shows that none of them left a flight without its lesson.
    EXPECT_EQ(logbook->flights()->size(), 2u);
}

TEST_F(LogbookTest, ListsNewestFirstByPilotAndExercise)
{
    const FlownFlight arc = shortFlight_;
    const FlownFlight hold = flyFlight(ExerciseKind::Hold, 4, 0.25);
    const std::unique_ptr<Logbook> logbook = open(file());
    const std::string annArc = save(*logbook, "Ann", arc, christmas);
    const std::string benHold = save(*logbook, "Ben", hold, christmas + std::chrono::hours(1));
    // Two of Ann's flights start at the same second, and the one saved later is expected first, so
    // a tie has a fixed order too.
    const std::string annHold = save(*logbook, "Ann", hold, christmas + std::chrono::hours(2));
    const std::string annArcAgain = save(*logbook, "Ann", arc, christmas + std::chrono::hours(2));
    struct Case {
        const char* name;
        FlightFilter filter;
        std::vector<std::string> ids;
    };
    // The last name would match everyone if it were pasted into the query; as a value it matches
    // no pilot.
    const Case cases[] = {
        {"all", {}, {annArcAgain, annHold, benHold, annArc}},
        {"Ann", {"Ann", std::nullopt}, {annArcAgain, annHold, annArc}},
        {"holds", {std::nullopt, ExerciseKind::Hold}, {annHold, benHold}},
        {"Ann's arcs", {"Ann", ExerciseKind::DmeArc}, {annArcAgain, annArc}},
        {"Ben's arcs", {"Ben", ExerciseKind::DmeArc}, {}},
        {"nobody", {"Ann' OR '1'='1", std::nullopt}, {}},
    };
    for (const Case& c : cases) {
        const Outcome<std::vector<FlightSummary>> listed = logbook->flights(c.filter);
        ASSERT_TRUE(listed) << listed.message();
        std::vector<std::string> ids;
        for (const FlightSummary& summary : listed.value())
            ids.push_back(summary.id);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    // A copy, because the list it is taken from is gone at the end of the statement.
    const FlightSummary line = logbook->flights({"Ben", std::nullopt})->front();
    EXPECT_EQ(line.pilot, "Ben");
    EXPECT_EQ(line.startUtc, christmas + std::chrono::hours(1));
    EXPECT_EQ(line.exercise, ExerciseKind::Hold);
    EXPECT_EQ(line.startNumber, 4u);
    EXPECT_EQ(line.score, hold.result.score);
    EXPECT_EQ(line.outcome, outcomeText(hold.result));
    EXPECT_EQ(line.seconds, hold.result.seconds);
}

TEST_F(LogbookTest, ProgressListsThePilotsFlightsOfTheExerciseOldestFirstWithEveryCriterion)
{
    const FlownFlight arc = shortFlight_;
    FlownFlight abandoned = flyFlight(ExerciseKind::DmeArc, 12, 0.25);
    abandoned.result.end = ExerciseEnd::Abandoned;
    abandoned.result.score.reset();
    FlownFlight bare = arc;
    bare.result.criteria.clear();
    // One criterion is made unreadable below and another must be left to compare.
    ASSERT_GE(arc.result.criteria.size(), 2u);
    const auto at = [](int hours) { return christmas + std::chrono::hours(hours); };
    std::string later;
    std::string earlier;
    std::string abandonedId;
    std::string bareId;
    {
        const std::unique_ptr<Logbook> logbook = open(file());
        // Saved out of time order, and among flights of another pilot and another exercise, so the
        // right list cannot come from the order of saving.
        later = save(*logbook, "Ann", arc, at(3));
        save(*logbook, "Ben", arc, at(1));
        save(*logbook, "Ann", flyFlight(ExerciseKind::Hold, 4, 0.25), at(2));
        earlier = save(*logbook, "Ann", arc, at(1));
        abandonedId = save(*logbook, "Ann", abandoned, at(4));
        bareId = save(*logbook, "Ann", bare, at(5));
    }
    {
        // The chart reads no record: a damaged one does not stand in its way.
        SqliteDatabase database(file(), SqliteDatabase::Mode::ReadWrite);
        database.execute("UPDATE flight_records SET ticks = X'00'");
        // A newer trainer's unit, which this one cannot plot.
        database.prepare("UPDATE criteria SET unit = 'furlongs' WHERE flight = ?1 AND position = 0")
            .bind(1, later)
            .run();
    }
    const std::unique_ptr<Logbook> logbook = open(file());
    const Outcome<std::vector<ProgressFlight>> progress = logbook->progress("Ann", ExerciseKind::DmeArc);
    ASSERT_TRUE(progress) << progress.message();
    const std::vector<ProgressFlight>& flights = progress.value();
    std::vector<std::string> ids;
    for (const ProgressFlight& flight : flights)
        ids.push_back(flight.id);
    // By start these are hours 1, 3, 4 and 5; Ben's at 1 and the hold at 2 are left out.
    ASSERT_EQ(ids, (std::vector<std::string>{earlier, later, abandonedId, bareId}));

    const ProgressFlight& first = flights.front();
    EXPECT_EQ(first.startUtc, at(1));
    EXPECT_EQ(first.score, arc.result.score);
    EXPECT_EQ(first.outcome, outcomeText(arc.result));
    ASSERT_EQ(first.criteria.size(), arc.result.criteria.size());
    for (size_t i = 0; i < first.criteria.size(); ++i) {
        const Criterion& read = first.criteria[i];
        const Criterion& flown = arc.result.criteria[i];
        EXPECT_EQ(read.name, flown.name);
        EXPECT_EQ(read.measured, flown.measured) << flown.name;
        EXPECT_EQ(read.limit, flown.limit) << flown.name;
        EXPECT_EQ(read.target, flown.target) << flown.name;
        EXPECT_EQ(read.unit, flown.unit) << flown.name;
        EXPECT_EQ(read.bound, flown.bound) << flown.name;
        EXPECT_EQ(read.passed, flown.passed) << flown.name;
        EXPECT_EQ(read.graded, flown.graded) << flown.name;
    }
    // Only the criterion at position 0 is lost, so the flight keeps its place and its second
    // criterion moves to the front.
    ASSERT_EQ(flights[1].criteria.size(), arc.result.criteria.size() - 1) << "the unknown unit is left out";
    EXPECT_EQ(flights[1].criteria.front().name, arc.result.criteria[1].name);
    EXPECT_EQ(flights[2].score, std::nullopt);
    EXPECT_EQ(flights[2].outcome, "abandoned");
    // A flight without criteria still has its line, so the criteria do not decide which flights
    // are listed.
    EXPECT_TRUE(flights[3].criteria.empty());

    EXPECT_TRUE(logbook->progress("Ann", ExerciseKind::AdfBearing)->empty());
    EXPECT_TRUE(logbook->progress("Ann' OR '1'='1", ExerciseKind::DmeArc)->empty());
}

TEST_F(LogbookTest, DeletesOneFlightWithItsCriteriaAndRecord)
{
    std::string kept;
    std::string deleted;
    {
        const std::unique_ptr<Logbook> logbook = open(file());
        kept = save(*logbook, "Ann", shortFlight_);
        deleted = save(*logbook, "Ann", shortFlight_);
        // The outcome and its value answer two questions: whether the logbook could do what was
        // asked, and whether the flight was there. Deleting again succeeds with false.
        const Outcome<bool> deletion = logbook->deleteFlight(deleted);
        ASSERT_TRUE(deletion) << deletion.message();
        EXPECT_TRUE(deletion.value());
        EXPECT_FALSE(logbook->deleteFlight(deleted).value()) << "no longer there";
        EXPECT_FALSE(logbook->flight(deleted));
        EXPECT_TRUE(logbook->flight(kept));
    }
    SqliteDatabase database(file(), SqliteDatabase::Mode::ReadOnly);
    // Binds the deleted id and steps once; step is true when there is a row, so false means
    // nothing is left.
    const auto count = [&](const char* sql) { return database.prepare(sql).bind(1, deleted).step(); };
    EXPECT_FALSE(count("SELECT 1 FROM criteria WHERE flight = ?1"));
    EXPECT_FALSE(count("SELECT 1 FROM flight_records WHERE flight = ?1"));
    // What remains is the criteria of the kept flight, since both flights had the same ones.
    EXPECT_EQ(database.integer("SELECT count(*) FROM criteria"),
              static_cast<int64_t>(shortFlight_.result.criteria.size()));
}

TEST_F(LogbookTest, PilotsAreAddedOnceAndListedByName)
{
    const std::unique_ptr<Logbook> logbook = open(file());
    EXPECT_TRUE(logbook->addPilot("Ben").value());
    EXPECT_TRUE(logbook->addPilot("Ann").value());
    // A name already there gives a successful false; the empty name below is a failure of the call
    // itself.
    EXPECT_FALSE(logbook->addPilot("Ben").value());
    save(*logbook, "Cleo", shortFlight_);
    EXPECT_EQ(logbook->pilots().value(), (std::vector<std::string>{"Ann", "Ben", "Cleo"}));
    EXPECT_FALSE(logbook->addPilot(""));
    EXPECT_FALSE(logbook->saveFlight("", shortFlight_.result, shortFlight_.record, christmas));
}

TEST_F(LogbookTest, ANewFileIsMadeThroughEveryMigrationWithItsFolder)
{
    // Neither folder exists yet, so open has to make both before the file.
    const fs::path nested = folder_ / "data" / "quorvane" / "logbook.sqlite";
    {
        const std::unique_ptr<Logbook> logbook = open(nested);
        ASSERT_TRUE(logbook);
        EXPECT_EQ(logbook->schemaVersion(), currentSchemaVersion());
        EXPECT_EQ(logbook->access(), Logbook::Access::ReadWrite);
        EXPECT_TRUE(logbook->notice().empty());
    }
    // Write-ahead logging is kept in the file itself, so a separate connection can read it back,
    // along with the version and the application id.
    SqliteDatabase database(nested, SqliteDatabase::Mode::ReadOnly);
    EXPECT_EQ(database.integer("PRAGMA user_version"), currentSchemaVersion());
    EXPECT_EQ(database.integer("PRAGMA application_id"), logbookApplicationId);
    SqliteStatement journal = database.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(journal.step());
    EXPECT_EQ(journal.text(0), "wal");
}

TEST_F(LogbookTest, AnEmptyFileBecomesALogbook)
{
    // SQLite takes a file of no bytes for a new database, so it counts as a logbook yet to be made
    // and not as a foreign file.
    writeBytes(file(), {});
    const std::unique_ptr<Logbook> logbook = open(file());
    ASSERT_TRUE(logbook);
    save(*logbook, "Ann", shortFlight_);
}

// Version 1 as it was released, written by hand, with a flight in it.
void writeVersion1(const fs::path& path)
{
    SqliteDatabase database(path, SqliteDatabase::Mode::ReadWriteCreate);
    database.execute(R"(
CREATE TABLE pilots (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE CHECK (name <> ''));
CREATE TABLE flights (id TEXT PRIMARY KEY NOT NULL, pilot INTEGER NOT NULL REFERENCES pilots (id),
    start_utc INTEGER NOT NULL, exercise TEXT NOT NULL, start_number INTEGER NOT NULL, station INTEGER NOT NULL,
    asked_course INTEGER NOT NULL, goal_miles REAL NOT NULL, arc_miles REAL NOT NULL, from_radial INTEGER NOT NULL,
    to_radial INTEGER NOT NULL, clockwise INTEGER NOT NULL, start_x REAL NOT NULL, start_y REAL NOT NULL,
    start_heading REAL NOT NULL, start_airspeed REAL NOT NULL, start_wind_speed INTEGER NOT NULL,
    start_wind_direction INTEGER NOT NULL, start_obs_course REAL NOT NULL, ending TEXT NOT NULL, score INTEGER,
    passed INTEGER NOT NULL,
    outcome TEXT NOT NULL CHECK (outcome IN ('passed', 'failed', 'abandoned', 'not graded')),
    reason TEXT NOT NULL, seconds REAL NOT NULL, established_after REAL);
CREATE INDEX flights_by_start ON flights (start_utc);
CREATE INDEX flights_by_pilot ON flights (pilot, exercise, start_utc);
CREATE TABLE criteria (flight TEXT NOT NULL REFERENCES flights (id) ON DELETE CASCADE, position INTEGER NOT NULL,
    name TEXT NOT NULL, unit TEXT NOT NULL, bound TEXT NOT NULL, limit_value REAL NOT NULL, measured REAL,
    target REAL, context TEXT NOT NULL, graded INTEGER NOT NULL, passed INTEGER NOT NULL, credit REAL NOT NULL,
    weight REAL NOT NULL, failure TEXT NOT NULL, PRIMARY KEY (flight, position));
CREATE TABLE flight_records (flight TEXT PRIMARY KEY NOT NULL REFERENCES flights (id) ON DELETE CASCADE,
    ticks BLOB NOT NULL);
INSERT INTO pilots (id, name) VALUES (1, 'Ann');
INSERT INTO flights VALUES ('0123456789abcdef0123456789abcdef', 1, 1798200000, 'course inbound', 42, 2, 270, 0,
    0, 0, 0, 1, 80, 900, 90, 120, 15, 200, 270, 'goal', 87, 1, 'passed', '', 312.5, 64.25);
INSERT INTO criteria VALUES ('0123456789abcdef0123456789abcdef', 0, 'time to established', 'seconds', 'at most',
    180, 64.25, NULL, '', 1, 1, 1, 0.25, '');
INSERT INTO flight_records VALUES ('0123456789abcdef0123456789abcdef', X'51565243010280040200');
PRAGMA application_id = 1364610114;
PRAGMA user_version = 1;
)");
}

TEST_F(LogbookTest, AVersion1FileIsBroughtToTheCurrentVersionWithItsFlights)
{
    writeVersion1(file());
    const std::unique_ptr<Logbook> logbook = open(file());
    ASSERT_TRUE(logbook);
    EXPECT_EQ(logbook->schemaVersion(), currentSchemaVersion());
    EXPECT_EQ(logbook->access(), Logbook::Access::ReadWrite);
    const Outcome<LoggedFlight> flight = logbook->flight("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(flight) << flight.message();
    EXPECT_EQ(flight->pilot, "Ann");
    EXPECT_EQ(flight->startUtc, christmas);
    EXPECT_EQ(flight->result.exercise.kind, ExerciseKind::CourseInbound);
    EXPECT_EQ(flight->result.exercise.start.windDirection, 200);
    EXPECT_EQ(flight->result.score, 87);
    EXPECT_EQ(flight->result.establishedAfter, 64.25);
    // Version 1 has no column for the standard or for whether a limit was the trainer's; its
    // flights read as Trainer with trainersLimit off.
    EXPECT_EQ(flight->result.exercise.standard, Standard::Trainer);
    ASSERT_EQ(flight->result.criteria.size(), 1u);
    EXPECT_EQ(flight->result.criteria[0].measured, 64.25);
    EXPECT_FALSE(flight->result.criteria[0].trainersLimit);
    ASSERT_EQ(flight->record.ticks.size(), 2u);
    EXPECT_EQ(flight->record.ticks[1].aircraftX, flight->record.ticks[0].aircraftX);
    // A flight saved after the migration must be able to use what the migration added, here
    // another standard.
    FlownFlight faa = shortFlight_;
    faa.result.exercise.standard = Standard::FaaInstrument;
    const std::string faaId = save(*logbook, "Ann", faa);
    EXPECT_EQ(logbook->flight(faaId)->result, faa.result);
    EXPECT_EQ(logbook->flights()->size(), 2u);
    SqliteDatabase database(file(), SqliteDatabase::Mode::ReadWrite);
    EXPECT_EQ(database.integer("PRAGMA user_version"), currentSchemaVersion());
    // Only the standards' own words are stored.
    EXPECT_THROW(database.execute("UPDATE flights SET standard = 'checkride'"), SqliteError);
    EXPECT_THROW(database.execute("UPDATE flights SET standard = NULL"), SqliteError);
}

TEST_F(LogbookTest, AVersion1FileWhoseMigrationFailsHalfwayIsLeftAtVersion1WithItsFlights)
{
    writeVersion1(file());
    {
        // A school's own column, in the way of the second step of the migration.
        SqliteDatabase database(file(), SqliteDatabase::Mode::ReadWrite);
        // The first step adds standard to flights and succeeds; the second cannot add a column
        // that already exists. The file must then be as it was, for with the first step kept the
        // next attempt would stumble over standard.
        database.execute("ALTER TABLE criteria ADD COLUMN trainers_limit TEXT");
    }
    const Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(file());
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message().find(file().string()), std::string::npos) << opened.message();
    SqliteDatabase database(file(), SqliteDatabase::Mode::ReadOnly);
    EXPECT_EQ(database.integer("PRAGMA user_version"), 1);
    EXPECT_EQ(database.integer("SELECT count(*) FROM pragma_table_info('flights') WHERE name = 'standard'"), 0)
        << "the first step undone";
    EXPECT_EQ(database.integer("SELECT count(*) FROM flights"), 1);
}

TEST_F(LogbookTest, AVersion1FileThatMayNotBeWrittenIsReadAsGradedByTheTrainersOwnLimits)
{
    writeVersion1(file());
    // mkdtemp gives the folder to its owner alone. Others are let in to read here, so that the
    // child meets a file it can read but not write, not one it cannot reach.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    const std::vector<char> before = bytesOf(file());
    // Root writes anywhere: the child gives its rights up first, as a student's login has none.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because without root the process may no longer change it. Each
        // failure has an exit status of its own, which the parent compares with 0.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(file());
        // The file stays at version 1, so reading has to do without the columns the migration
        // adds.
        if (!opened || opened.value()->access() != Logbook::Access::ReadOnly || opened.value()->schemaVersion() != 1)
            _exit(2);
        const Logbook& logbook = *opened.value();
        const Outcome<std::vector<FlightSummary>> listed = logbook.flights();
        if (!listed || listed->size() != 1 || listed->front().standard != Standard::Trainer)
            _exit(3);
        const Outcome<LoggedFlight> flight = logbook.flight(listed->front().id);
        if (!flight || flight->result.exercise.standard != Standard::Trainer || flight->result.criteria.size() != 1
            || flight->result.criteria[0].trainersLimit)
            _exit(4);
        const Outcome<std::vector<ProgressFlight>> progress = logbook.progress("Ann", ExerciseKind::CourseInbound);
        _exit(progress && progress->size() == 1 && progress->front().standard == Standard::Trainer ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytesOf(file()), before);
}

// A name for the messages and a function that puts the damaged file at the path it is given.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// The page a table starts on, counted from 0.
int64_t firstPageOf(const fs::path& path, const char* table)
{
    SqliteDatabase database(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement statement = database.prepare("SELECT rootpage FROM sqlite_schema WHERE name = ?1");
    statement.bind(1, std::string(table));
    EXPECT_TRUE(statement.step());
    // SQLite counts root pages from 1, so page 2 becomes 1 and, times 4096, gives the byte it
    // starts at.
    return statement.integer(0) - 1;
}

void scribble(const fs::path& path, int64_t from, size_t count)
{
    // Reads the file, overwrites count bytes at the offset with values rising from 0xA5, and
    // writes it all back. The second test in the loop stops at the end of the file, so the length
    // does not change.
    std::vector<char> bytes = bytesOf(path);
    for (size_t i = 0; i < count && static_cast<size_t>(from) + i < bytes.size(); ++i)
        bytes[static_cast<size_t>(from) + i] = static_cast<char>(0xA5 + i);
    writeBytes(path, bytes);
}

TEST_F(LogbookTest, AFileThatIsNotALogbookOrIsDamagedIsRefusedAndLeftUntouched)
{
    const DamageCase cases[] = {
        {"a text file",
         [](const fs::path& path) {
             writeBytes(path, {'f', 'l', 'i', 'g', 'h', 't', 's', '\n'});
         }},
        {"another program's database",
         [](const fs::path& path) {
             SqliteDatabase(path, SqliteDatabase::Mode::ReadWriteCreate).execute("CREATE TABLE notes (text TEXT)");
         }},
        {"its header overwritten",
         [this](const fs::path& path) {
             makeLogbook();
             // The first 100 bytes are SQLite's file header.
             scribble(path, 0, 100);
         }},
        {"its flights overwritten",
         [this](const fs::path& path) {
             makeLogbook();
             // Skips the 8 bytes of a leaf page's header, so the page still has its type while
             // what follows is overwritten.
             scribble(path, firstPageOf(path, "flights") * 4096 + 8, 64);
         }},
        {"its criteria overwritten",
         [this](const fs::path& path) {
             makeLogbook();
             scribble(path, firstPageOf(path, "criteria") * 4096, 4096);
         }},
        {"cut short",
         [this](const fs::path& path) {
             makeLogbook();
             // Leaves the first page whole and 1000 bytes of the second.
             fs::resize_file(path, 4096 + 1000);
         }},
    };
    for (const DamageCase& c : cases) {
        // The cases share a path, and makeLogbook would add to a file left by the one before.
        fs::remove(file());
        c.make(file());
        // Pages still in the write-ahead log could hide the damage to the main file, so the log
        // must be empty or gone before the file is opened again.
        const fs::path journal = file().string() + "-wal";
        ASSERT_TRUE(!fs::exists(journal) || fs::file_size(journal) == 0) << c.name << ": the logbook is whole";
        const std::vector<char> before = bytesOf(file());
        const Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(file());
        EXPECT_FALSE(opened) << c.name;
        EXPECT_NE(opened.message().find(file().string()), std::string::npos) << c.name << ": " << opened.message();
        EXPECT_EQ(opened.message().find('\n'), std::string::npos) << c.name << ": one line";
        EXPECT_EQ(bytesOf(file()), before) << c.name;
    }
}

TEST_F(LogbookTest, ANewerLogbookIsOnlyReadAndNothingIsWrittenToIt)
{
    // Each call reopens the file and adds one flight, so there are three: one to get an unknown
    // exercise, one an unknown standard and one left as it is.
    makeLogbook();
    makeLogbook();
    makeLogbook();
    std::string newerStandard;
    {
        SqliteDatabase database(file(), SqliteDatabase::Mode::ReadWrite);
        database.execute("PRAGMA user_version = 99");
        database.execute("UPDATE flights SET exercise = 'procedure turn' WHERE rowid = 1");
        // As a newer trainer would, with its own words in the standard's check.
        database.execute("PRAGMA ignore_check_constraints = ON");
        // Without the setting above, which holds for this connection only, this update would
        // throw.
        database.execute("UPDATE flights SET standard = 'checkride' WHERE rowid = 2");
        SqliteStatement newer = database.prepare("SELECT id FROM flights WHERE rowid = 2");
        ASSERT_TRUE(newer.step());
        newerStandard = newer.text(0);
    }
    // Taken after the raw connection has closed and its changes are in the file.
    const std::vector<char> before = bytesOf(file());
    {
        const std::unique_ptr<Logbook> logbook = open(file());
        ASSERT_TRUE(logbook);
        EXPECT_EQ(logbook->access(), Logbook::Access::ReadOnly);
        EXPECT_EQ(logbook->schemaVersion(), 99);
        EXPECT_NE(logbook->notice().find(file().string()), std::string::npos) << logbook->notice();
        ASSERT_TRUE(logbook->flights());
        // The two flights with unknown words are left out of the list, while asking by id for the
        // one with the unknown standard gives a failure that says why.
        ASSERT_EQ(logbook->flights()->size(), 1u);
        const std::string id = logbook->flights()->front().id;
        EXPECT_TRUE(logbook->flight(id));
        const Outcome<LoggedFlight> newer = logbook->flight(newerStandard);
        EXPECT_FALSE(newer);
        EXPECT_NE(newer.message().find("unknown standard"), std::string::npos) << newer.message();
        EXPECT_EQ(logbook->progress("Ann", shortFlight_.result.exercise.kind)->size(), 1u);
        const Outcome<std::string> saved
            = logbook->saveFlight("Ann", shortFlight_.result, shortFlight_.record, christmas);
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.message().find(file().string()), std::string::npos) << saved.message();
        EXPECT_FALSE(logbook->deleteFlight(id));
        EXPECT_FALSE(logbook->addPilot("Ben"));
    }
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(LogbookTest, TwoTrainersWritingAtOnceKeepEveryFlight)
{
    constexpr int flightsEach = 40;
    // Each thread has a logbook of its own on the same file, so the two meet in the database and
    // not in a shared object.
    const std::unique_ptr<Logbook> first = open(file());
    const std::unique_ptr<Logbook> second = open(file());
    ASSERT_TRUE(first && second);
    const auto writeAll = [this](Logbook& logbook, const std::string& pilot) {
        for (int i = 0; i < flightsEach; ++i)
            EXPECT_TRUE(logbook.saveFlight(pilot, shortFlight_.result, shortFlight_.record, christmas));
    };
    std::thread ann(writeAll, std::ref(*first), "Ann");
    std::thread ben(writeAll, std::ref(*second), "Ben");
    ann.join();
    ben.join();
    // The first logbook must also see what the second wrote: 40 flights each, 80 together.
    EXPECT_EQ(first->flights({"Ann", std::nullopt})->size(), size_t{flightsEach});
    EXPECT_EQ(first->flights({"Ben", std::nullopt})->size(), size_t{flightsEach});
    EXPECT_EQ(second->flights()->size(), size_t{2 * flightsEach});
}

TEST_F(LogbookTest, AFlightSavedJustBeforeTheTrainerIsKilledIsThereAtTheNextOpen)
{
    // The child sends the id once saveFlight has returned, and the parent kills it only after
    // reading the id, so the kill falls after the save and before any closing.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(file());
        if (!opened)
            _exit(1);
        const Outcome<std::string> id
            = opened.value()->saveFlight("Ann", shortFlight_.result, shortFlight_.record, christmas);
        if (!id)
            _exit(2);
        if (write(pipeEnds[1], id.value().data(), id.value().size()) != static_cast<ssize_t>(id.value().size()))
            _exit(3);
        // Keeps the logbook open until the kill, so no destructor gets to finish the work.
        for (;;)
            pause();
    }
    // Were the parent's writing end left open, read would wait for ever if the child ended without
    // sending.
    close(pipeEnds[1]);
    std::string id(32, ' ');
    const ssize_t got = read(pipeEnds[0], id.data(), id.size());
    close(pipeEnds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked only after waitpid, so a failure here leaves no child behind.
    ASSERT_EQ(got, 32) << "the child's flight was saved";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::unique_ptr<Logbook> logbook = open(file());
    const Outcome<LoggedFlight> flight = logbook->flight(id);
    ASSERT_TRUE(flight) << flight.message();
    EXPECT_EQ(flight->result, shortFlight_.result);
    EXPECT_TRUE(flight->record == shortFlight_.record);
}

TEST_F(LogbookTest, AFullDiskFailsTheWriteWithItsReasonAndKeepsTheLogbookWhole)
{
    // Twenty minutes of flight, whose record needs more than the 4096 bytes of growth left below.
    const FlownFlight longFlight = flyFlight(ExerciseKind::RadialOutbound, 7, 20);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file size limit makes every write beyond it fail as a full disk does.
        signal(SIGXFSZ, SIG_IGN);
        Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(file());
        if (!opened || !opened.value()->saveFlight("Ann", shortFlight_.result, shortFlight_.record, christmas))
            _exit(1);
        const auto size = std::max(fs::file_size(file()), fs::file_size(file().string() + "-wal"));
        // Both limits are lowered, since this child does not need them raised again; the parent
        // keeps its own.
        const rlimit limit{size + 4096, size + 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const Outcome<std::string> saved
            = opened.value()->saveFlight("Ann", longFlight.result, longFlight.record, christmas);
        if (saved)
            _exit(2);
        if (saved.message().find(file().string()) == std::string::npos)
            _exit(3);
        // Reading still works under the limit, and the failed save must not have left a flight in
        // the list.
        _exit(opened.value()->flights()->size() == 1 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent, free of the limit, opens the file again and below saves the very flight that
    // failed.
    const std::unique_ptr<Logbook> logbook = open(file());
    ASSERT_TRUE(logbook);
    ASSERT_EQ(logbook->flights()->size(), 1u);
    EXPECT_TRUE(logbook->flight(logbook->flights()->front().id));
    save(*logbook, "Ann", longFlight);
}

TEST_F(LogbookTest, AFolderThatCannotBeWrittenFailsWithTheReason)
{
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    // Lets the child pass through the outer folder, so that the refusal comes from locked and not
    // from the way to it.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(locked,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root writes anywhere: the child gives its rights up first, as a student's login has none.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(1);
        const Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(locked / "logbook.sqlite");
        if (opened)
            _exit(2);
        _exit(opened.message().find((locked / "logbook.sqlite").string()) == std::string::npos ? 3 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A failed open must not leave a file or a journal behind.
    EXPECT_TRUE(fs::is_empty(locked));
    // Gives the owner back the rights taken above before the folder is removed.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(LogbookTest, APathThatCannotHoldALogbookFailsWithTheReason)
{
    writeBytes(folder_ / "plain", {'x'});
    // In the first two paths a file stands where a folder is needed, directly and one level up; in
    // the last the path is a folder itself.
    const fs::path paths[]
        = {folder_ / "plain" / "logbook.sqlite", folder_ / "plain" / "sub" / "logbook.sqlite", folder_};
    for (const fs::path& path : paths) {
        const Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(path);
        EXPECT_FALSE(opened) << path;
        EXPECT_NE(opened.message().find(path.string()), std::string::npos) << opened.message();
    }
    EXPECT_EQ(bytesOf(folder_ / "plain"), std::vector<char>{'x'});
}

} // namespace
