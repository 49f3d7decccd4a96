/*
 * Carries finished flights from the local logbook to the school's server, in passes run by one
 * background thread. Each pass lists the waiting flights, sends them one by one and marks each as
 * sent locally; its result decides whether the thread sleeps until told or tries again after a
 * pause. The mutex guards the flags and the last state, and is released during a pass and during
 * the callback.
 */
#include "flightSender.h"

#include <chrono>

#include "logbook.h"
#include "schoolLogbook.h"

namespace {

constexpr std::chrono::seconds firstPause{2};
constexpr std::chrono::seconds longestPause{60};

} // namespace

SendingState sendWaitingFlights(Logbook& local, const SchoolServer& server, std::unique_ptr<SchoolLogbook>& school,
                                const std::function<bool()>& stopping)
{
    const Outcome<std::vector<std::string>> waiting = local.waitingFlights(server.connection);
    if (!waiting)
        return {0, waiting.message(), 0};
    const std::vector<std::string>& ids = waiting.value();
    SendingState state{static_cast<int>(ids.size()), {}, 0};
    if (ids.empty())
        return state;
    if (!school) {
        Outcome<std::unique_ptr<SchoolLogbook>> opened = SchoolLogbook::open(server);
        if (!opened)
            return {state.waiting, opened.message(), 0};
        school = std::move(opened.value());
    }
    // The connection is kept, so the next pass asks it again without reopening.
    if (school->readOnly())
        return {state.waiting, school->notice(), 0};
    for (const std::string& id : ids) {
        if (stopping())
            break;
        const Outcome<LoggedFlight> flight = local.flight(id);
        if (!flight) {
            // It cannot be read here, so it cannot be sent; the others still can.
            state.problem = flight.message();
            continue;
        }
        const Outcome<bool> sent = school->sendFlight(flight.value());
        if (!sent) {
            school.reset(); // reconnect at the next pass: the connection may be what failed
            state.problem = sent.message();
            break;
        }
        // Marked only after the server took it. If marking fails the flight still counts as
        // waiting here, and a later pass can offer it again.
        if (const Outcome<bool> marked = local.flightSent(id); !marked) {
            state.problem = marked.message();
            break;
        }
        --state.waiting;
        ++state.sent;
    }
    return state;
}

FlightSender::FlightSender(std::filesystem::path logbook, SchoolServer server,
                           std::function<void(const SendingState&)> changed)
    : logbook_(std::move(logbook))
    , server_(std::move(server))
    , changed_(std::move(changed))
    , thread_([this] { run(); })
{
}

FlightSender::~FlightSender()
{
    {
        // Set under the mutex, so that run() cannot miss the wake-up between testing the flag and
        // going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FlightSender::flightWaiting()
{
    {
        const std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
}

SendingState FlightSender::state() const
{
    const std::lock_guard lock(mutex_);
    return state_.value_or(SendingState{});
}

void FlightSender::run()
{
    // Its own connections to both logbooks, so that nothing here waits on the pilot's thread or
    // the pilot's thread on the network.
    std::unique_ptr<Logbook> local;
    std::unique_ptr<SchoolLogbook> school;
    std::chrono::seconds pause = firstPause;
    const auto stopping = [this] {
        const std::lock_guard lock(mutex_);
        return stopping_;
    };
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Cleared before the pass, not after: a flight announced while it runs sets the flag
        // again, and the wait below then returns at once.
        pending_ = false;
        lock.unlock();
        SendingState state;
        if (!local) {
            Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(logbook_);
            if (opened)
                local = std::move(opened.value());
            else
                state.problem = opened.message();
        }
        // The mutex must be free here, as the stopping callback locks it before each flight.
        if (local)
            state = sendWaitingFlights(*local, server_, school, stopping);
        lock.lock();
        const bool report
            = !state_ || state.sent > 0 || state.waiting != state_->waiting || state.problem != state_->problem;
        state_ = state;
        if (report) {
            // Unlocked so that the callback may itself call state() or flightWaiting() without
            // deadlock.
            lock.unlock();
            changed_(state);
            lock.lock();
        }
        if (state.problem.empty()) {
            pause = firstPause;
            wake_.wait(lock, [this] { return pending_ || stopping_; });
        } else {
            // Successive failures wait 2, 4, 8, 16, 32 and then 60 seconds. A new flight or the
            // destructor cuts the wait short; only a pass without a problem resets the pause.
            wake_.wait_for(lock, pause, [this] { return pending_ || stopping_; });
            pause = std::min(pause * 2, longestPause);
        }
    }
}
