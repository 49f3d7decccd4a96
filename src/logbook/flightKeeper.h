#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logbook.h"

// A flight as it ended, before the logbook holds it.
struct FinishedFlight {
    std::string pilot;
    std::chrono::sys_seconds startUtc;
    ExerciseResult result;
    FlightRecord record;
    std::optional<FlightLesson> lesson = std::nullopt;
};

// Its line in a list of flights, which has no id before the logbook holds it.
FlightSummary summaryOf(const FinishedFlight& flight);

// The run's flights on their way to the logbook: each written the moment it ends, or, when the
// logbook cannot take it, kept for the run and written with the next one that can be. What went
// wrong is said once: when the logbook is opened, or when writing first fails after it worked.
class FlightKeeper {
public:
    // Without a logbook when it cannot be opened; the flights are then kept for the run only.
    explicit FlightKeeper(const std::filesystem::path& path);

    // Null when the logbook could not be opened.
    Logbook* logbook() { return logbook_.get(); }
    const Logbook* logbook() const { return logbook_.get(); }
    // Why there is no logbook, or why it is only read; empty when it can be written.
    const std::string& openingNotice() const { return openingNotice_; }

    // Writes the flights kept so far and then this one; the message to show when writing has just
    // begun to fail.
    std::optional<std::string> keep(FinishedFlight flight);
    // Writes the flights kept so far; the message to show as keep's.
    std::optional<std::string> writeKept();
    // Oldest first.
    const std::vector<FinishedFlight>& unwritten() const { return unwritten_; }
    // A flight kept in memory is left out of the run's flights.
    void forget(size_t index);
    // The school's server (its connection) that each flight written from now on waits for; none
    // keeps them on this computer alone.
    void sendTo(std::optional<std::string> server) { sendTo_ = std::move(server); }

private:
    std::unique_ptr<Logbook> logbook_;
    std::string openingNotice_;
    std::vector<FinishedFlight> unwritten_;
    bool failing_ = false; // the last write failed, and was said
    std::optional<std::string> sendTo_;
};
