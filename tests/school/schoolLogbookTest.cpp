#include <gtest/gtest.h>

#include "flownFlight.h"
#include "lessonLimits.h"
#include "localLogbookTest.h"
#include "logbook.h"
#include "postgresConnection.h"
#include "schoolLogbook.h"
#include "schoolTestServer.h"

namespace {

using std::chrono::sys_seconds;
namespace fs = std::filesystem;
namespace server = schoolTestServer;

constexpr sys_seconds christmas{std::chrono::seconds(1798200000)};

// Flights flown here, kept in a local logbook of their own and read back whole from it, as the
// sender reads them before sending.
class SchoolLogbookTest : public LocalLogbookTest {
protected:
    static std::unique_ptr<SchoolLogbook> openAs(const std::string& user)
    {
        Outcome<std::unique_ptr<SchoolLogbook>> opened = SchoolLogbook::open(server::login(user));
        EXPECT_TRUE(opened) << opened.message();
        return opened ? std::move(opened.value()) : nullptr;
    }

    LoggedFlight logged(const std::string& pilot, const FlownFlight& flight, sys_seconds start = christmas,
                        const std::optional<FlightLesson>& lesson = std::nullopt)
    {
        const Outcome<std::string> id = local_->saveFlight(pilot, flight.result, flight.record, start, lesson);
        EXPECT_TRUE(id) << id.message();
        Outcome<LoggedFlight> read = local_->flight(id.value());
        EXPECT_TRUE(read) << read.message();
        return std::move(read.value());
    }

    static void send(SchoolLogbook& school, const LoggedFlight& flight)
    {
        const Outcome<bool> sent = school.sendFlight(flight);
        ASSERT_TRUE(sent) << sent.message();
        EXPECT_TRUE(sent.value());
    }
};

// Every part of a flight, the lesson, the tighter limits, the criteria and every tick of the
// record, reads back from the server as the local logbook holds it, through each of the reads.
TEST_F(SchoolLogbookTest, TheServerHoldsEachFlightAsTheLocalLogbookDoes)
{
    const std::string pilot = server::uniqueName("Ann");
    FlownFlight hold = flyFlight(ExerciseKind::Hold, 40117, 6, {.standard = Standard::FaaInstrument});
    hold.result.exercise.limits = tightenedLimits(Standard::FaaInstrument, {{"holdCourseDegrees", 4}});
    const FlownFlight radial = flyFlight(ExerciseKind::RadialOutbound, 7, 3, {.interrupted = true});
    const FlownFlight arc = flyFlight(ExerciseKind::DmeArc, 91, 4, {.standard = Standard::EasaInstrument});
    const std::vector<LoggedFlight> flights{
        logged(pilot, hold, christmas, FlightLesson{"Holding at station 1", "run-1", 1, 3, 80}),
        logged(pilot, radial, christmas + std::chrono::minutes(10)),
        logged(pilot, arc, christmas + std::chrono::minutes(20)),
    };
    const std::unique_ptr<SchoolLogbook> school = openAs("ann");
    ASSERT_NE(school, nullptr);
    EXPECT_FALSE(school->readOnly());
    for (const LoggedFlight& flight : flights)
        send(*school, flight);

    for (const LoggedFlight& flight : flights) {
        const Outcome<LoggedFlight> read = school->flight(flight.id);
        ASSERT_TRUE(read) << read.message();
        EXPECT_EQ(read->pilot, flight.pilot);
        EXPECT_EQ(read->startUtc, flight.startUtc);
        EXPECT_EQ(read->result, flight.result);
        EXPECT_EQ(read->record, flight.record);
        EXPECT_EQ(read->lesson, flight.lesson);
    }
    for (const FlightFilter& filter : {FlightFilter{pilot, std::nullopt}, FlightFilter{pilot, ExerciseKind::Hold}}) {
        const Outcome<std::vector<FlightSummary>> there = school->flights(filter);
        const Outcome<std::vector<FlightSummary>> here = local_->flights(filter);
        ASSERT_TRUE(there && here) << there.message() << here.message();
        ASSERT_EQ(there->size(), here->size());
        for (size_t i = 0; i < here->size(); ++i) {
            EXPECT_EQ(there.value()[i].id, here.value()[i].id);
            EXPECT_EQ(there.value()[i].score, here.value()[i].score);
            EXPECT_EQ(there.value()[i].outcome, here.value()[i].outcome);
            EXPECT_EQ(there.value()[i].standard, here.value()[i].standard);
            EXPECT_EQ(there.value()[i].lesson, here.value()[i].lesson);
            EXPECT_EQ(there.value()[i].seconds, here.value()[i].seconds);
        }
    }
    const Outcome<std::vector<ProgressFlight>> there = school->progress(pilot, ExerciseKind::Hold);
    const Outcome<std::vector<ProgressFlight>> here = local_->progress(pilot, ExerciseKind::Hold);
    ASSERT_TRUE(there && here);
    ASSERT_EQ(there->size(), 1u);
    EXPECT_EQ(there->front().criteria, here->front().criteria);
    EXPECT_EQ(there->front().standard, Standard::FaaInstrument);
}

TEST_F(SchoolLogbookTest, AFlightSentAgainIsStillOneFlight)
{
    const LoggedFlight flight = logged(server::uniqueName("Ann"), flyFlight(ExerciseKind::AdfBearing, 3, 2));
    const std::unique_ptr<SchoolLogbook> school = openAs("ann");
    ASSERT_NE(school, nullptr);
    send(*school, flight);
    const Outcome<bool> again = school->sendFlight(flight);
    ASSERT_TRUE(again) << again.message();
    EXPECT_FALSE(again.value());
    const Outcome<std::vector<FlightSummary>> flights = school->flights({flight.pilot, std::nullopt});
    ASSERT_TRUE(flights);
    EXPECT_EQ(flights->size(), 1u);
    EXPECT_EQ(school->flight(flight.id)->result.criteria, flight.result.criteria);
}

// A student reads their own flights and no other's; the instructor reads the whole class, each
// student by each exercise flown in the dates asked.
TEST_F(SchoolLogbookTest, StudentsReadTheirOwnAndTheInstructorTheClass)
{
    const std::string ann = server::uniqueName("Ann");
    const std::string bob = server::uniqueName("Bob");
    const FlownFlight radial = flyFlight(ExerciseKind::RadialOutbound, 12, 3);
    const FlownFlight abandoned = [] {
        FlownFlight flight = flyFlight(ExerciseKind::RadialOutbound, 13, 1);
        flight.result.end = ExerciseEnd::Abandoned;
        flight.result.score.reset();
        flight.result.passed = false;
        return flight;
    }();
    const std::unique_ptr<SchoolLogbook> annSchool = openAs("ann");
    const std::unique_ptr<SchoolLogbook> bobSchool = openAs("bob");
    const std::unique_ptr<SchoolLogbook> instructor = openAs("cy");
    ASSERT_TRUE(annSchool && bobSchool && instructor);
    EXPECT_FALSE(annSchool->readsWholeClass());
    EXPECT_TRUE(instructor->readsWholeClass());
    const LoggedFlight first = logged(ann, radial, christmas);
    const LoggedFlight latest = logged(ann, abandoned, christmas + std::chrono::hours(24));
    send(*annSchool, first);
    send(*annSchool, latest);
    send(*bobSchool, logged(bob, flyFlight(ExerciseKind::Hold, 5, 6), christmas));

    EXPECT_TRUE(bobSchool->flights({ann, std::nullopt})->empty());
    EXPECT_FALSE(bobSchool->flight(first.id));
    EXPECT_EQ(instructor->flights({ann, std::nullopt})->size(), 2u);
    EXPECT_TRUE(instructor->flight(first.id));

    const auto cellsOf = [](const Outcome<std::vector<ClassCell>>& table, const std::string& pilot) {
        std::vector<ClassCell> cells;
        for (const ClassCell& cell : table.value())
            if (cell.pilot == pilot)
                cells.push_back(cell);
        return cells;
    };
    const Outcome<std::vector<ClassCell>> whole = instructor->classTable();
    ASSERT_TRUE(whole) << whole.message();
    const std::vector<ClassCell> annCells = cellsOf(whole, ann);
    ASSERT_EQ(annCells.size(), 1u);
    EXPECT_EQ(annCells[0].exercise, ExerciseKind::RadialOutbound);
    EXPECT_EQ(annCells[0].flights, 2);
    EXPECT_EQ(annCells[0].latestScore, std::nullopt); // the abandoned one came last
    EXPECT_EQ(annCells[0].bestScore, radial.result.score);
    EXPECT_EQ(annCells[0].passed, radial.result.passed);
    EXPECT_EQ(annCells[0].lastFlown, christmas + std::chrono::hours(24));
    EXPECT_EQ(annCells[0].student, "ann");
    EXPECT_EQ(cellsOf(whole, bob).size(), 1u);

    // Bob's login sends a flight under Ann's name: it stays his, beside hers and apart from them.
    send(*bobSchool, logged(ann, radial, christmas + std::chrono::hours(30)));
    const std::vector<ClassCell> underAnnsName = cellsOf(instructor->classTable(), ann);
    ASSERT_EQ(underAnnsName.size(), 2u);
    EXPECT_EQ(underAnnsName[0].student, "ann");
    EXPECT_EQ(underAnnsName[0].flights, 2);
    EXPECT_EQ(underAnnsName[1].student, "bob");
    EXPECT_EQ(underAnnsName[1].flights, 1);
    EXPECT_EQ(instructor->progress(ann, ExerciseKind::RadialOutbound, "ann")->size(), 2u);
    EXPECT_EQ(instructor->progress(ann, ExerciseKind::RadialOutbound)->size(), 3u);
    EXPECT_TRUE(cellsOf(annSchool->classTable(), bob).empty());

    const Outcome<std::vector<ClassCell>> firstDay
        = instructor->classTable({christmas, christmas + std::chrono::hours(24)});
    ASSERT_TRUE(firstDay);
    ASSERT_EQ(cellsOf(firstDay, ann).size(), 1u);
    EXPECT_EQ(cellsOf(firstDay, ann)[0].flights, 1);
    EXPECT_EQ(cellsOf(firstDay, ann)[0].latestScore, radial.result.score);
}

// What stops a login or a server from taking flights is said in one line naming the server,
// and never holds the password.
TEST(SchoolServerTest, AConnectionIsCheckedAndNeverHoldsAPassword)
{
    struct Case {
        std::string connection;
        std::string said; // empty: accepted
    };
    const std::vector<Case> cases{
        {"postgresql://ann@10.0.0.5:5433/school", ""},
        {"host=10.0.0.5 dbname=school user=ann sslmode=verify-full", ""},
        {"postgresql://ann:secret@10.0.0.5/school", "holds a password"},
        {"host=10.0.0.5 password=secret dbname=school", "holds a password"},
        {"postgresql://10.0.0.5/school?password=secret", "holds a password"},
        {"host=10.0.0.5 colour=blue", "colour"},
        {"   ", "no server is named"},
    };
    for (const Case& c : cases) {
        const Outcome<SchoolServer> server = schoolServer(c.connection);
        if (c.said.empty()) {
            EXPECT_TRUE(server) << c.connection << ": " << server.message();
        } else {
            ASSERT_FALSE(server) << c.connection;
            EXPECT_NE(server.message().find(c.said), std::string::npos) << server.message();
            EXPECT_EQ(server.message().find("secret"), std::string::npos) << server.message();
        }
    }
    EXPECT_EQ(schoolServer("postgresql://ann@10.0.0.5:5433/school")->shown(), "school on 10.0.0.5:5433 as ann");
    EXPECT_EQ(schoolServer("dbname=school")->shown(), "school on this computer");
    EXPECT_TRUE(isServerAddress("postgresql://host/db"));
    EXPECT_TRUE(isServerAddress("postgres://host/db"));
    EXPECT_FALSE(isServerAddress("/home/ann/logbook.sqlite"));
}

TEST(SchoolServerTest, WhatKeepsTheServerAwayIsSaid)
{
    struct Case {
        SchoolServer server;
        std::string said;
    };
    const std::string wrongPasswords = (fs::temp_directory_path() / server::uniqueName("wrong-pgpass")).string();
    {
        std::ofstream out(wrongPasswords);
        out << "*:*:*:ann:not-her-password\n";
    }
    fs::permissions(wrongPasswords, fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<Case> cases{
        {{"host=127.0.0.1 port=1 dbname=school user=ann"}, "cannot be opened"},
        {{server::connection() + " user=ann passfile=" + wrongPasswords}, "password authentication failed"},
        {{server::connection() + " user=nobody_here"}, "cannot be opened"},
        {{server::connection() + " dbname=postgres user=ann"}, "holds no trainer's logbook"},
    };
    for (const Case& c : cases) {
        const Outcome<std::unique_ptr<SchoolLogbook>> opened = SchoolLogbook::open(c.server);
        ASSERT_FALSE(opened) << c.server.connection;
        EXPECT_NE(opened.message().find(c.said), std::string::npos) << opened.message();
        EXPECT_NE(opened.message().find(c.server.shown()), std::string::npos) << opened.message();
        EXPECT_EQ(opened.message().find("not-her-password"), std::string::npos) << opened.message();
        EXPECT_EQ(opened.message().find_first_of("\n\t"), std::string::npos) << opened.message();
        EXPECT_EQ(opened.message().find("?."), std::string::npos) << opened.message();
    }
    fs::remove(wrongPasswords);
}

// A school set up for a newer trainer is read, and nothing is sent to it.
TEST_F(SchoolLogbookTest, ANewerSchoolIsOnlyRead)
{
    PostgresConnection admin(SchoolServer{server::adminConnection()});
    admin.execute("UPDATE quorvane.logbook_version SET version = version + 1");
    const std::unique_ptr<SchoolLogbook> school = openAs("ann");
    admin.execute("UPDATE quorvane.logbook_version SET version = version - 1");
    ASSERT_NE(school, nullptr);
    EXPECT_TRUE(school->readOnly());
    EXPECT_NE(school->notice().find("newer version"), std::string::npos) << school->notice();
    const LoggedFlight flight = logged(server::uniqueName("Ann"), flyFlight(ExerciseKind::AdfBearing, 3, 1));
    EXPECT_FALSE(school->sendFlight(flight));
    EXPECT_TRUE(school->flights({flight.pilot, std::nullopt})->empty());
}

TEST(SchoolServerTest, TlsIsUsedWhenOfferedAndCanBeRequired)
{
    for (const bool required : {false, true}) {
        PostgresConnection connection(server::login("ann", required));
        EXPECT_TRUE(connection.usesTls()) << "required: " << required;
    }
    // Requiring TLS does not weaken a connection that checks the server's certificate: no
    // authority this client trusts signed the test server's.
    const SchoolServer checking{server::connection() + " user=ann sslmode=verify-full sslrootcert=system", true};
    EXPECT_THROW(PostgresConnection{checking}, PostgresError);
}

} // namespace
