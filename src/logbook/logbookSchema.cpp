#include "logbookSchema.h"

#include <array>

#include "sqliteDatabase.h"

namespace {

// From an empty file. Each flight carries its exercise whole, so that a debrief is drawn as it
// was flown even after the exercises change; its id is random, so that flights gathered from
// many trainers never collide.
void createVersion1(SqliteDatabase& database)
{
    database.execute(R"(
CREATE TABLE pilots (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE CHECK (name <> '')
);
CREATE TABLE flights (
    id TEXT PRIMARY KEY NOT NULL,
    pilot INTEGER NOT NULL REFERENCES pilots (id),
    start_utc INTEGER NOT NULL,
    exercise TEXT NOT NULL,
    start_number INTEGER NOT NULL,
    station INTEGER NOT NULL,
    asked_course INTEGER NOT NULL,
    goal_miles REAL NOT NULL,
    arc_miles REAL NOT NULL,
    from_radial INTEGER NOT NULL,
    to_radial INTEGER NOT NULL,
    clockwise INTEGER NOT NULL,
    start_x REAL NOT NULL,
    start_y REAL NOT NULL,
    start_heading REAL NOT NULL,
    start_airspeed REAL NOT NULL,
    start_wind_speed INTEGER NOT NULL,
    start_wind_direction INTEGER NOT NULL,
    start_obs_course REAL NOT NULL,
    ending TEXT NOT NULL,
    score INTEGER,
    passed INTEGER NOT NULL,
    outcome TEXT NOT NULL CHECK (outcome IN ('passed', 'failed', 'abandoned', 'not graded')),
    reason TEXT NOT NULL,
    seconds REAL NOT NULL,
    established_after REAL
);
CREATE INDEX flights_by_start ON flights (start_utc);
CREATE INDEX flights_by_pilot ON flights (pilot, exercise, start_utc);
CREATE TABLE criteria (
    flight TEXT NOT NULL REFERENCES flights (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    unit TEXT NOT NULL,
    bound TEXT NOT NULL,
    limit_value REAL NOT NULL,
    measured REAL,
    target REAL,
    context TEXT NOT NULL,
    graded INTEGER NOT NULL,
    passed INTEGER NOT NULL,
    credit REAL NOT NULL,
    weight REAL NOT NULL,
    failure TEXT NOT NULL,
    PRIMARY KEY (flight, position)
);
CREATE TABLE flight_records (
    flight TEXT PRIMARY KEY NOT NULL REFERENCES flights (id) ON DELETE CASCADE,
    ticks BLOB NOT NULL
);
PRAGMA application_id = 1364610114;
PRAGMA user_version = 1;
)");
}

// The standard each flight was graded against, and which limits were the trainer's stand-ins
// for a figure the standard does not set; every flight before was graded by the trainer's own.
void addStandards(SqliteDatabase& database)
{
    database.execute(R"(
ALTER TABLE flights ADD COLUMN standard TEXT NOT NULL DEFAULT 'trainer'
    CHECK (standard IN ('trainer', 'faa-ir', 'easa-ir', 'ppl'));
ALTER TABLE criteria ADD COLUMN trainers_limit INTEGER NOT NULL DEFAULT 0;
PRAGMA user_version = 2;
)");
}

// The lesson each flight was flown in, if any: its title, the run through it that the flight
// belongs to, which of its steps, how many it has and the mark that passes it; and the figures a
// lesson's step graded tighter than the standard.
void addLessons(SqliteDatabase& database)
{
    database.execute(R"(
ALTER TABLE flights ADD COLUMN lesson TEXT CHECK (lesson IS NULL OR lesson <> '');
ALTER TABLE flights ADD COLUMN lesson_run TEXT;
ALTER TABLE flights ADD COLUMN lesson_step INTEGER CHECK (lesson_step IS NULL OR lesson_step >= 0);
ALTER TABLE flights ADD COLUMN lesson_steps INTEGER CHECK (lesson_steps IS NULL OR lesson_steps >= 1);
ALTER TABLE flights ADD COLUMN lesson_pass_mark INTEGER
    CHECK (lesson_pass_mark IS NULL OR lesson_pass_mark BETWEEN 0 AND 100);
ALTER TABLE flights ADD COLUMN limits TEXT;
CREATE INDEX flights_by_lesson ON flights (lesson, lesson_run);
PRAGMA user_version = 3;
)");
}

// The flights still to be sent to a school's server, each with the server it was flown for,
// in the order they were flown; a flight leaves it once the server holds it.
void addSchoolOutbox(SqliteDatabase& database)
{
    database.execute(R"(
CREATE TABLE school_outbox (
    flight TEXT PRIMARY KEY NOT NULL REFERENCES flights (id) ON DELETE CASCADE,
    server TEXT NOT NULL CHECK (server <> '')
);
PRAGMA user_version = 4;
)");
}

// The step from version i to i + 1 at index i; a new version appends its step and sets
// user_version to its own number.
using Migration = void (*)(SqliteDatabase&);
constexpr std::array<Migration, 4> migrations{createVersion1, addStandards, addLessons, addSchoolOutbox};

} // namespace

int currentSchemaVersion() { return static_cast<int>(migrations.size()); }

void migrateToCurrent(SqliteDatabase& database)
{
    SqliteTransaction transaction(database);
    // Read inside the write lock: another trainer may have brought it up to date meanwhile.
    for (auto version = static_cast<size_t>(database.integer("PRAGMA user_version")); version < migrations.size();
         ++version)
        migrations[version](database);
    transaction.commit();
}
