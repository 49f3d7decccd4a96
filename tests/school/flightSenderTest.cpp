#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "flightSender.h"
#include "flownFlight.h"
#include "localLogbookTest.h"
#include "logbook.h"
#include "schoolLogbook.h"
#include "schoolTestServer.h"

namespace {

using std::chrono::sys_seconds;
namespace server = schoolTestServer;

constexpr sys_seconds christmas{std::chrono::seconds(1798200000)};

class FlightSenderTest : public LocalLogbookTest {
protected:
    std::string save(const std::optional<std::string>& sendTo, int minutes = 0)
    {
        const Outcome<std::string> id = local_->saveFlight(
            pilot_, flight_.result, flight_.record, christmas + std::chrono::minutes(minutes), std::nullopt, sendTo);
        EXPECT_TRUE(id) << id.message();
        return id.value();
    }

    // The pilot's flights on the server, by id, as the instructor reads them.
    static std::vector<std::string> idsOnServer(const std::string& pilot)
    {
        Outcome<std::unique_ptr<SchoolLogbook>> instructor = SchoolLogbook::open(server::login("cy"));
        EXPECT_TRUE(instructor) << instructor.message();
        std::vector<std::string> ids;
        if (!instructor)
            return ids;
        const Outcome<std::vector<FlightSummary>> flights = instructor.value()->flights({pilot, std::nullopt});
        EXPECT_TRUE(flights) << flights.message();
        for (const FlightSummary& flight : flights.value())
            ids.push_back(flight.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static std::vector<std::string> sorted(std::vector<std::string> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    const SchoolServer ann_ = server::login("ann");
    const std::string pilot_ = server::uniqueName("Ann");
    const FlownFlight flight_ = flyFlight(ExerciseKind::RadialOutbound, 21, 2);
};

// Flights wait for the school they were flown for, in order; each leaves the queue once the
// server holds it, and a school that is away keeps them waiting, said once per pass.
TEST_F(FlightSenderTest, FlightsWaitForTheirSchoolAndLeaveWhenItHoldsThem)
{
    const std::string elsewhere = "host=127.0.0.1 port=1 dbname=school user=ann";
    const std::vector<std::string> sent{save(ann_.connection, 0), save(ann_.connection, 1)};
    const std::string other = save(elsewhere, 2);
    save(std::nullopt, 3); // kept on this computer alone
    EXPECT_EQ(local_->waitingFlights(ann_.connection).value(), sent);

    std::unique_ptr<SchoolLogbook> school;
    EXPECT_EQ(sendWaitingFlights(*local_, ann_, school), (SendingState{0, {}, 2}));
    EXPECT_TRUE(local_->waitingFlights(ann_.connection)->empty());
    EXPECT_EQ(idsOnServer(pilot_), sorted(sent));

    std::unique_ptr<SchoolLogbook> away;
    const SendingState state = sendWaitingFlights(*local_, SchoolServer{elsewhere}, away);
    EXPECT_EQ(state.waiting, 1);
    EXPECT_NE(state.problem.find("cannot be opened"), std::string::npos) << state.problem;
    EXPECT_EQ(local_->waitingFlights(elsewhere).value(), std::vector<std::string>{other});
    // Its school's address put right, it goes there.
    ASSERT_TRUE(local_->waitForServer(ann_.connection).value());
    EXPECT_EQ(sendWaitingFlights(*local_, ann_, school), (SendingState{0, {}, 1}));
    EXPECT_EQ(idsOnServer(pilot_), sorted({sent[0], sent[1], other}));
    // A flight deleted from this computer no longer waits.
    const std::string deleted = save(elsewhere, 3);
    ASSERT_TRUE(local_->deleteFlight(deleted));
    EXPECT_EQ(sendWaitingFlights(*local_, SchoolServer{elsewhere}, away), (SendingState{0, {}}));
}

// The server's answer lost after it took the flight: sent again, it is still one flight.
TEST_F(FlightSenderTest, AResendAfterALostAnswerMakesNoSecondFlight)
{
    const std::string id = save(ann_.connection);
    std::unique_ptr<SchoolLogbook> school = std::move(SchoolLogbook::open(ann_).value());
    ASSERT_TRUE(school->sendFlight(local_->flight(id).value()).value());
    EXPECT_EQ(sendWaitingFlights(*local_, ann_, school), (SendingState{0, {}, 1}));
    EXPECT_EQ(idsOnServer(pilot_), std::vector<std::string>{id});
}

// The server stopped mid-session: flights flown meanwhile wait on this computer, over a restart
// of the trainer too, and go once it is back.
TEST_F(FlightSenderTest, TheQueueOutlastsTheServerStoppedAndStarted)
{
    std::unique_ptr<SchoolLogbook> school;
    const std::string before = save(ann_.connection, 0);
    EXPECT_EQ(sendWaitingFlights(*local_, ann_, school).waiting, 0);

    ASSERT_TRUE(server::control("stop"));
    const std::vector<std::string> during{save(ann_.connection, 1), save(ann_.connection, 2)};
    const SendingState away = sendWaitingFlights(*local_, ann_, school);
    EXPECT_EQ(away.waiting, 2);
    EXPECT_FALSE(away.problem.empty());
    EXPECT_EQ(school, nullptr) << "the broken connection is dropped";
    local_.reset(); // the trainer closes
    ASSERT_TRUE(server::control("restart"));

    Outcome<std::unique_ptr<Logbook>> reopened = Logbook::open(file());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened.value()->waitingFlights(ann_.connection).value(), during);
    EXPECT_EQ(sendWaitingFlights(*reopened.value(), ann_, school), (SendingState{0, {}, 2}));
    EXPECT_EQ(idsOnServer(pilot_), sorted({before, during[0], during[1]}));
}

// On its own thread: what waits at its start, and each flight it is told of, reach the server;
// the state it reports ends with nothing waiting.
TEST_F(FlightSenderTest, TheSenderSendsOnItsOwnThreadWhenTold)
{
    const std::string waiting = save(ann_.connection, 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<SendingState> states;
    auto sender = std::make_unique<FlightSender>(file(), ann_, [&](const SendingState& state) {
        const std::lock_guard lock(mutex);
        states.push_back(state);
        changed.notify_all();
    });
    const auto sentAll = [&](size_t reports) {
        std::unique_lock lock(mutex);
        // Bounded only so that a broken sender fails the test instead of hanging it.
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return states.size() >= reports; });
    };
    ASSERT_TRUE(sentAll(1));
    EXPECT_EQ(idsOnServer(pilot_), std::vector<std::string>{waiting});

    const std::string next = save(ann_.connection, 1);
    sender->flightWaiting();
    ASSERT_TRUE(sentAll(2));
    sender.reset();
    EXPECT_EQ(idsOnServer(pilot_), sorted({waiting, next}));
    EXPECT_EQ(states, (std::vector<SendingState>{{0, {}, 1}, {0, {}, 1}}));
    EXPECT_TRUE(local_->waitingFlights(ann_.connection)->empty());
}

} // namespace
