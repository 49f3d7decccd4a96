#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logbook.h"
#include "schoolServer.h"

class PostgresConnection;

// The flights a class table counts: those that started in [from, until); an empty end is open.
struct ClassFilter {
    std::optional<std::chrono::sys_seconds> from;
    std::optional<std::chrono::sys_seconds> until;
};

// One pilot's flights of one exercise sent by one login, for the instructor's table of the class.
// The login is the server's to vouch for; the pilot's name is only what the trainer was told.
struct ClassCell {
    std::string pilot;
    ExerciseKind exercise = ExerciseKind::RadialOutbound;
    int flights = 0;
    std::optional<int> latestScore;
    std::optional<int> bestScore;
    bool passed = false; // any of them
    std::chrono::sys_seconds lastFlown;
    std::string student; // the login that sent them
};

// The school's logbook on its server: the same flights as the local logbook, with who may see
// which kept by the server's roles. One thread at a time uses one; every failure comes back as
// one message naming the server, never anything secret.
class SchoolLogbook {
public:
    static Outcome<std::unique_ptr<SchoolLogbook>> open(const SchoolServer& server);
    ~SchoolLogbook();
    SchoolLogbook(const SchoolLogbook&) = delete;
    SchoolLogbook& operator=(const SchoolLogbook&) = delete;

    const SchoolServer& server() const { return server_; }
    // An instructor's login, which reads every student's flights.
    bool readsWholeClass() const { return readsWholeClass_; }
    // Read only: the server's logbook is of a newer version than this trainer's.
    bool readOnly() const { return readOnly_; }
    // Why it is read-only; empty when it can be written.
    const std::string& notice() const { return notice_; }

    // The flight whole, in one transaction, under its own id: true when it arrived now, false
    // when the server held it already (a resend after a lost answer).
    Outcome<bool> sendFlight(const LoggedFlight& flight);
    // As the local logbook's: the flights this login may read.
    Outcome<std::vector<FlightSummary>> flights(const FlightFilter& filter = {}) const;
    Outcome<LoggedFlight> flight(const std::string& id) const;
    // With a student, only the flights that login sent.
    Outcome<std::vector<ProgressFlight>> progress(const std::string& pilot, ExerciseKind exercise,
                                                  const std::optional<std::string>& student = std::nullopt) const;
    // Each pilot by each exercise flown, apart for each login that sent them, by the pilots' names.
    Outcome<std::vector<ClassCell>> classTable(const ClassFilter& filter = {}) const;

private:
    SchoolLogbook(SchoolServer server, std::unique_ptr<PostgresConnection> connection);
    std::string failure(const std::string& what, const std::string& reason) const;

    SchoolServer server_;
    std::unique_ptr<PostgresConnection> connection_;
    bool readsWholeClass_ = false;
    bool readOnly_ = false;
    std::string notice_;
};
