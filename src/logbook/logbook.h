#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flightRecord.h"
#include "grader.h"
#include "outcome.h"

class SqliteDatabase;

// Which flights a list shows; an empty field shows all.
struct FlightFilter {
    std::optional<std::string> pilot;
    std::optional<ExerciseKind> exercise;
};

// The lesson a flight was flown in: one step of one run through it.
struct FlightLesson {
    std::string title;
    std::string run; // the same for every flight of one run through the lesson
    int step = 0;    // from 0
    int stepCount = 1;
    int passMark = 0; // the lesson's score that passes it, 0..100

    friend bool operator==(const FlightLesson&, const FlightLesson&) = default;
};

// A flight of a lesson, for the pilot's way through a course.
struct LessonFlight {
    FlightLesson lesson;
    std::chrono::sys_seconds startUtc;
    std::optional<int> score;
};

// One line of the list of flights.
struct FlightSummary {
    std::string id;
    std::string pilot;
    std::chrono::sys_seconds startUtc;
    ExerciseKind exercise = ExerciseKind::RadialOutbound;
    Standard standard = Standard::Trainer;
    uint32_t startNumber = 0;
    std::optional<int> score;
    std::string outcome;               // "passed", "failed", "abandoned" or "not graded"
    double seconds = 0;                // simulated
    std::optional<std::string> lesson; // its title, when flown in one
};

// One flight on a pilot's way through an exercise.
struct ProgressFlight {
    std::string id;
    std::chrono::sys_seconds startUtc;
    std::optional<int> score;
    std::string outcome;             // as FlightSummary's
    std::vector<Criterion> criteria; // their figures and verdicts; no context, credit or failure
    Standard standard = Standard::Trainer;
};

// A flight as it was flown: its result with every criterion, and its record.
struct LoggedFlight {
    std::string id;
    std::string pilot;
    std::chrono::sys_seconds startUtc;
    ExerciseResult result;
    FlightRecord record;
    std::optional<FlightLesson> lesson;
};

// The pilots' graded flights in one SQLite file, shared safely by trainers running at once.
// Every failure comes back as one message naming the file; a file that is not a logbook, or is
// damaged, is left as it is, and one of a newer version is only read. One thread at a time uses
// a Logbook; trainers at once each open their own.
class Logbook {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens the file, or makes it and its folder when there is none.
    static Outcome<std::unique_ptr<Logbook>> open(const std::filesystem::path& path);
    ~Logbook();
    Logbook(const Logbook&) = delete;
    Logbook& operator=(const Logbook&) = delete;

    const std::filesystem::path& path() const { return path_; }
    Access access() const { return access_; }
    // Why it is read-only; empty when it can be written.
    const std::string& notice() const { return notice_; }
    int schemaVersion() const { return schemaVersion_; }

    // The pilot's flight, whole, in one transaction; its new id. On a failure nothing of it is
    // written, and the caller still holds it. With a school's server to send it to, it waits
    // for that server from the same transaction on.
    Outcome<std::string> saveFlight(const std::string& pilot, const ExerciseResult& result, const FlightRecord& record,
                                    std::chrono::sys_seconds startUtc,
                                    const std::optional<FlightLesson>& lesson = std::nullopt,
                                    const std::optional<std::string>& sendTo = std::nullopt);
    // The ids of the flights waiting for the school's server of that connection, oldest first.
    Outcome<std::vector<std::string>> waitingFlights(const std::string& server) const;
    // The server holds the flight: it waits no more. Whether it was waiting.
    Outcome<bool> flightSent(const std::string& id);
    // Every flight still waiting for a school's server waits for this one from now on, as when
    // the school's address is corrected; whether any waited for another.
    Outcome<bool> waitForServer(const std::string& server);
    // Newest first; a newer trainer's exercises and standards are left out.
    Outcome<std::vector<FlightSummary>> flights(const FlightFilter& filter = {}) const;
    Outcome<LoggedFlight> flight(const std::string& id) const;
    // The pilot's flights of the exercise, oldest first, from the criteria alone: no record is
    // read. A newer trainer's criteria and standards are left out.
    Outcome<std::vector<ProgressFlight>> progress(const std::string& pilot, ExerciseKind exercise) const;
    // The pilot's flights of lessons, oldest first.
    Outcome<std::vector<LessonFlight>> lessonFlights(const std::string& pilot) const;
    // Whether there was such a flight.
    Outcome<bool> deleteFlight(const std::string& id);

    // Whether the name was new.
    Outcome<bool> addPilot(const std::string& name);
    // In the order of their names.
    Outcome<std::vector<std::string>> pilots() const;

private:
    Logbook(std::filesystem::path path, std::unique_ptr<SqliteDatabase> database, Access access, std::string notice,
            int schemaVersion);
    // "<what> the logbook "<path>": <reason>."
    std::string writeFailure(const char* what, const std::string& reason) const;
    // Why nothing may be written, when so.
    std::optional<std::string> refusal(const char* what) const;
    // One statement of one parameter in its own transaction; whether it changed a row.
    Outcome<bool> changeRow(const char* what, const char* sql, const std::string& parameter);

    std::filesystem::path path_;
    std::unique_ptr<SqliteDatabase> database_;
    Access access_ = Access::ReadWrite;
    std::string notice_;
    int schemaVersion_ = 0;
};
