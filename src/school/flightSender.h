#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "schoolServer.h"

class Logbook;
class SchoolLogbook;

// How the sending stands: what still waits, and why it waits when the server did not take it.
struct SendingState {
    int waiting = 0;
    std::string problem; // empty while the server takes every flight
    int sent = 0;        // by the pass that ended in this state

    friend bool operator==(const SendingState&, const SendingState&) = default;
};

// One pass: every flight of the local logbook that waits for this server, oldest first, until
// one is refused; a flight the server already holds counts as sent. `school` is opened when
// null and kept for the next pass; dropped when the server fails, so the next pass reconnects.
// `stopping` ends the pass before its next flight.
SendingState sendWaitingFlights(
    Logbook& local, const SchoolServer& server, std::unique_ptr<SchoolLogbook>& school,
    const std::function<bool()>& stopping = [] { return false; });

// Sends the local logbook's waiting flights to the school's server on a thread of its own, so
// that nothing the pilot does waits on the network: at the start, whenever told a flight waits,
// and after a failure again and again, at longer and longer pauses up to a minute.
class FlightSender {
public:
    // `changed` is called on the sender's thread after its first pass, and after each pass that
    // sent a flight or ended in another state.
    FlightSender(std::filesystem::path logbook, SchoolServer server, std::function<void(const SendingState&)> changed);
    // Ends the pass under way at its next flight and the thread with it.
    ~FlightSender();
    FlightSender(const FlightSender&) = delete;
    FlightSender& operator=(const FlightSender&) = delete;

    const SchoolServer& server() const { return server_; }
    // A flight has just been written to wait for the server: send it now.
    void flightWaiting();
    SendingState state() const;

private:
    void run();

    const std::filesystem::path logbook_;
    const SchoolServer server_;
    const std::function<void(const SendingState&)> changed_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = true;
    bool stopping_ = false;
    std::optional<SendingState> state_; // none before the first pass
    std::thread thread_;
};
