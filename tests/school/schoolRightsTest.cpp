/*
 * Connects to a PostgreSQL test server under different logins and checks what each one can read,
 * what it is refused, what a failed login gives away and when TLS is on. The tests on rights share
 * a fixture that inserts rows as the students ann and bob, lets the test act and then deletes the
 * rows as superuser; the login tests need no rows. Statements go through failure(), whose answer
 * is compared with an empty string for success or with an SQLSTATE, and through value(), which
 * gives a result as text. The password file, certificate and log are read from the test server's
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "libpqConnection.h"
#include "schoolTestServer.h"

// What each login may do on the school's server, tried with libpq alone, as a student's own
// program could: the server keeps the students apart, whatever a client sends it.
namespace {

namespace server = schoolTestServer;
using rawLibpq::Connection;

// Draws 32 random hex digits, so that the rows of another test or of an interrupted run do not
// collide with a new flight's id.
std::string uniqueId()
{
    static std::random_device entropy;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += digits[entropy() % 16];
    return id;
}

// The login's password as the password file holds it: host:port:database:user:password.
std::string passwordOf(const std::string& user)
{
    std::ifstream in(server::folder() / "pgpass");
    for (std::string line; std::getline(in, line);) {
        // Three nested finds step over host, port and database: in "localhost:5432:school:ann:pw"
        // the colons stand at 9, 14 and 21, so the user starts at 22.
        const size_t userStarts = line.find(':', line.find(':', line.find(':') + 1) + 1) + 1;
        // The colon belongs to the comparison, so "ann" does not match a line for "anna". The
        // password is all that follows, further colons included.
        if (line.compare(userStarts, user.size() + 1, user + ":") == 0)
            return line.substr(userStarts + user.size() + 1);
    }
    return "";
}

// The owner is a parameter of its own, apart from the login that sends the statement, so a test
// can claim a row for somebody else. The score of 84 is fixed here and comes back in the strings
// expected from annsRowsBehindTheRoles.
const std::string insertFlight
    = "INSERT INTO quorvane.flights (id, owner, pilot, start_utc, exercise, start_number, station, asked_course,"
      " goal_miles, arc_miles, from_radial, to_radial, clockwise, start_x, start_y, start_heading, start_airspeed,"
      " start_wind_speed, start_wind_direction, start_obs_course, ending, score, passed, outcome, reason, seconds,"
      " standard) VALUES ($1, $2, $3, 1798200000, 'radialOutbound', 7, 1, 90, 10, 0, 0, 0, 0, 0, 0, 90, 120, 0,"
      " 0, 90, 'ended', 84, 1, 'passed', '', 600, 'trainer')";
// The third parameter is the position: the fixture uses 0 and the refused attempts use 1, so they
// do not repeat a position already taken.
const std::string insertCriterion
    = "INSERT INTO quorvane.criteria (flight, owner, position, name, unit, bound, limit_value, measured, target,"
      " context, graded, passed, credit, weight, failure) VALUES ($1, $2, $3, 'track', 'degrees', 'at most', 5, 2,"
      " NULL, '', 1, 1, 1, 1, '')";
const std::string insertRecord = "INSERT INTO quorvane.flight_records (flight, owner, ticks) VALUES ($1, $2, '\\x00')";

// Ann's flight with its criterion and record, a flight of hers without them, and one of Bob's;
// removed through the server's superuser, so that each test starts from its own rows.
class SchoolRightsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Ann's rows go in as one transaction, the flight ahead of the criterion and the record
        // that name it. A failed ASSERT here makes googletest skip the test body, but TearDown
        // still runs.
        const Connection ann = Connection::as("ann");
        ASSERT_TRUE(ann.connected()) << ann.message();
        ASSERT_EQ(ann.failure("BEGIN"), "");
        ASSERT_EQ(ann.failure(insertFlight, {annsFlight, "ann", "Ann"}), "") << ann.message();
        ASSERT_EQ(ann.failure(insertCriterion, {annsFlight, "ann", "0"}), "") << ann.message();
        ASSERT_EQ(ann.failure(insertRecord, {annsFlight, "ann"}), "") << ann.message();
        ASSERT_EQ(ann.failure(insertFlight, {annsBareFlight, "ann", "Ann"}), "") << ann.message();
        ASSERT_EQ(ann.failure("COMMIT"), "") << ann.message();
        // Bob's flight gets neither criterion nor record, hence the "1 0 0" expected of it later.
        const Connection bob = Connection::as("bob");
        ASSERT_EQ(bob.failure(insertFlight, {bobsFlight, "bob", "Bob"}), "") << bob.message();
    }
    void TearDown() override
    {
        const Connection admin = Connection::admin();
        ASSERT_TRUE(admin.connected()) << admin.message();
        // An id made inside a test is unknown here, so a forged flight that did get in is found by
        // its pilot.
        EXPECT_EQ(admin.failure("DELETE FROM quorvane.flights WHERE id IN ($1, $2, $3) OR pilot = 'Mallory'",
                                {annsFlight, annsBareFlight, bobsFlight}),
                  "")
            << admin.message();
    }

    // What the superuser finds of ann's flight: its score, its criteria's measures, its record.
    static std::string annsRowsBehindTheRoles(const std::string& id)
    {
        // A superuser bypasses row level security, so this shows what is stored, not what a login
        // may see. The text holds score, pilot, number of criteria and number of records, as in
        // "84 Ann 1 1"; for an id without a flight the callers expect an empty string.
        const Connection admin = Connection::admin();
        return admin.value("SELECT f.score || ' ' || f.pilot || ' ' || (SELECT count(*) FROM quorvane.criteria"
                           " WHERE flight = f.id) || ' ' || (SELECT count(*) FROM quorvane.flight_records"
                           " WHERE flight = f.id) FROM quorvane.flights f WHERE f.id = $1",
                           {id});
    }

    // googletest builds a new fixture object for each test, so these ids are new each time.
    const std::string annsFlight = uniqueId();
    const std::string annsBareFlight = uniqueId();
    const std::string bobsFlight = uniqueId();
};

TEST_F(SchoolRightsTest, EachStudentReadsTheirOwnFlightsAndTheInstructorReadsTheClass)
{
    struct Reader {
        std::string login;
        std::string annsFlights; // of ann's flight: flights, criteria, records
        std::string bobsFlights;
    };
    // Row level security leaves hidden rows out without raising an error, so a login that may not
    // see a flight is expected to count 0, not to fail.
    const std::string count = "SELECT (SELECT count(*) FROM quorvane.flights WHERE id = $1) || ' '"
                              " || (SELECT count(*) FROM quorvane.criteria WHERE flight = $1) || ' '"
                              " || (SELECT count(*) FROM quorvane.flight_records WHERE flight = $1)";
    for (const Reader& reader : {Reader{"ann", "1 1 1", "0 0 0"}, Reader{"bob", "0 0 0", "1 0 0"},
                                 Reader{"student07", "0 0 0", "0 0 0"}, Reader{"cy", "1 1 1", "1 0 0"}}) {
        const Connection connection = Connection::as(reader.login);
        ASSERT_TRUE(connection.connected()) << connection.message();
        EXPECT_EQ(connection.value(count, {annsFlight}), reader.annsFlights) << reader.login;
        EXPECT_EQ(connection.value(count, {bobsFlight}), reader.bobsFlights) << reader.login;
    }
}

// Every way for a login to change what is there, or to write what is not its own, fails with
// "insufficient privilege", and ann's flight is as she sent it.
TEST_F(SchoolRightsTest, NoLoginChangesAFlightOrWritesAnothersRows)
{
    struct Attempt {
        std::string login;
        std::string sql;
        std::vector<std::string> values;
    };
    const std::string mallory = uniqueId();
    // An UPDATE or DELETE that merely finds no visible row succeeds and changes nothing, so an
    // error here means that the login lacks the right itself. The forged record aims at ann's bare
    // flight because her other one already has a record, and a clash with that could be mistaken
    // for the refusal.
    const std::vector<Attempt> attempts{
        {"bob", insertFlight, {mallory, "ann", "Mallory"}},
        {"cy", insertFlight, {mallory, "ann", "Mallory"}},
        {"bob", insertCriterion, {annsFlight, "bob", "1"}},
        {"bob", insertCriterion, {annsFlight, "ann", "1"}},
        {"bob", insertRecord, {annsBareFlight, "bob"}},
        {"cy", insertCriterion, {annsFlight, "cy", "1"}},
        {"bob", "UPDATE quorvane.flights SET score = 100 WHERE id = $1", {annsFlight}},
        {"bob", "UPDATE quorvane.flights SET owner = 'bob' WHERE id = $1", {annsFlight}},
        {"ann", "UPDATE quorvane.flights SET score = 100 WHERE id = $1", {annsFlight}},
        {"cy", "UPDATE quorvane.flights SET score = 100 WHERE id = $1", {annsFlight}},
        {"ann", "UPDATE quorvane.criteria SET measured = 0 WHERE flight = $1", {annsFlight}},
        {"cy", "UPDATE quorvane.flight_records SET ticks = '\\x01' WHERE flight = $1", {annsFlight}},
        {"bob", "DELETE FROM quorvane.flights WHERE id = $1", {annsFlight}},
        {"ann", "DELETE FROM quorvane.criteria WHERE flight = $1", {annsFlight}},
        {"cy", "DELETE FROM quorvane.flight_records WHERE flight = $1", {annsFlight}},
        {"cy", "DELETE FROM quorvane.flights WHERE id = $1", {annsFlight}},
        {"bob", "TRUNCATE quorvane.flights CASCADE", {}},
        {"cy", "UPDATE quorvane.logbook_version SET version = 99", {}},
        {"bob", "CREATE TABLE quorvane.copies (id text)", {}},
        {"cy", "CREATE VIEW quorvane.everything AS SELECT * FROM quorvane.flights", {}},
        {"bob", "ALTER TABLE quorvane.flights DISABLE ROW LEVEL SECURITY", {}},
        {"bob", "DROP POLICY own_rows_read ON quorvane.flights", {}},
        {"bob", "SET ROLE cy", {}},
        {"bob", "SET ROLE quorvane_instructor", {}},
    };
    const std::string before = annsRowsBehindTheRoles(annsFlight);
    // Compared with the literal first, since two empty answers would also equal each other at the
    // end.
    ASSERT_EQ(before, "84 Ann 1 1");
    for (const Attempt& attempt : attempts) {
        // A new connection for each attempt keeps a role or setting gained by one from helping the
        // next.
        const Connection connection = Connection::as(attempt.login);
        ASSERT_TRUE(connection.connected()) << connection.message();
        // 42501 is PostgreSQL's SQLSTATE for insufficient privilege. Another error, such as 42P01
        // for a table that does not exist, does not count as a refusal.
        EXPECT_EQ(connection.failure(attempt.sql, attempt.values), "42501") << attempt.login << ": " << attempt.sql;
    }
    EXPECT_EQ(annsRowsBehindTheRoles(annsFlight), before);
    // The bare flight must still have no criterion or record, and the forged id no flight at all.
    EXPECT_EQ(annsRowsBehindTheRoles(annsBareFlight), "84 Ann 0 0");
    EXPECT_EQ(annsRowsBehindTheRoles(mallory), "");
}

// A refused login says why in libpq's words, never with the password it was given.
TEST(SchoolLoginTest, ARefusedLoginSaysWhyWithoutThePassword)
{
    struct Refusal {
        std::string words;
        std::string password;
        std::string why;
    };
    const std::string annsPassword = passwordOf("ann");
    ASSERT_FALSE(annsPassword.empty());
    // Ann's real password is tried on other logins too, so a valid password in the wrong place is
    // covered as well as an invented one. The unknown login must get the same wording as bob, so
    // that the message does not tell which logins exist.
    const std::vector<Refusal> refusals{
        {"user=ann", "Wrong-Horse-Battery-7", "password authentication failed for user \"ann\""},
        {"user=bob", annsPassword, "password authentication failed for user \"bob\""},
        {"user=nobody_here", annsPassword, "password authentication failed for user \"nobody_here\""},
        {"user=school_admin", annsPassword, "password authentication failed for user \"school_admin\""},
    };
    for (const Refusal& refusal : refusals) {
        // The password goes into the connection string unquoted, which works as long as it holds
        // no spaces, quotes or backslashes.
        const Connection connection(server::connection() + " " + refusal.words + " password=" + refusal.password);
        EXPECT_FALSE(connection.connected()) << refusal.words;
        EXPECT_NE(connection.message().find(refusal.why), std::string::npos) << connection.message();
        EXPECT_EQ(connection.message().find(refusal.password), std::string::npos) << connection.message();
    }
    // Naming a passfile keeps libpq from falling back on the default one in the user's home
    // directory, which might hold a password.
    const Connection withoutPassword(server::connection()
                                     + " user=ann passfile=" + (server::folder() / "none").string());
    EXPECT_FALSE(withoutPassword.connected());
    EXPECT_NE(withoutPassword.message().find("no password supplied"), std::string::npos) << withoutPassword.message();

    // Nor does the server's log hold one, of the refused logins or of those it knows.
    std::ifstream log(server::folder() / "run" / "server.log");
    // Read after the refused logins above, because the next check looks for an entry that they
    // caused.
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    // Finding the refusal first shows that the right log was read: an empty or unreadable one
    // would pass the searches for passwords below.
    EXPECT_NE(logged.find("password authentication failed for user \"ann\""), std::string::npos);
    for (const std::string& password : {annsPassword, passwordOf("cy"), std::string("Wrong-Horse-Battery-7")})
        EXPECT_EQ(logged.find(password), std::string::npos);
}

// "require" gets TLS, so does a connection that asks for nothing, since the server offers it;
// the server's own view of the connection is the proof.
TEST(SchoolLoginTest, TlsIsUsedWhenOfferedAndWhenRequired)
{
    struct Mode {
        std::string words;
        std::string tls;
    };
    // The server's own certificate serves as the trusted root; verify-full also demands that the
    // host name match it.
    const std::string certificate = (server::folder() / "server.crt").string();
    // Without an sslmode libpq defaults to "prefer", which tries TLS first. The "disable" case has
    // to give "f", which shows that the query can tell the two apart.
    for (const Mode& mode :
         {Mode{"", "t"}, Mode{"sslmode=require", "t"}, Mode{"sslmode=verify-full sslrootcert=" + certificate, "t"},
          Mode{"sslmode=disable", "f"}}) {
        const Connection connection = Connection::as("ann", mode.words);
        ASSERT_TRUE(connection.connected()) << mode.words << ": " << connection.message();
        // pg_stat_ssl has a row for each server process, so the filter picks the connection that
        // is asking.
        EXPECT_EQ(connection.value("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), mode.tls) << mode.words;
    }
}

} // namespace
