/*
 * Queues finished flights and writes them to the logbook in order of arrival. A flight leaves the
 * queue once it is saved or forgotten, so one whose write failed is tried again at the next keep
 * or writeKept. An empty return means there is nothing new to tell.
 */
#include "flightKeeper.h"

FlightKeeper::FlightKeeper(const std::filesystem::path& path)
{
    Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(path);
    if (!opened) {
        // logbook_ stays null, and flights kept later wait in memory.
        openingNotice_ = opened.message();
        return;
    }
    logbook_ = std::move(opened.value());
    openingNotice_ = logbook_->notice();
}

std::optional<std::string> FlightKeeper::keep(FinishedFlight flight)
{
    unwritten_.push_back(std::move(flight));
    return writeKept();
}

std::optional<std::string> FlightKeeper::writeKept()
{
    // A logbook that is missing or only read was said when it was opened.
    if (logbook_ == nullptr || logbook_->access() == Logbook::Access::ReadOnly)
        return std::nullopt;
    while (!unwritten_.empty()) {
        const FinishedFlight& next = unwritten_.front();
        const Outcome<std::string> saved
            = logbook_->saveFlight(next.pilot, next.result, next.record, next.startUtc, next.lesson, sendTo_);
        // Stopping at the first failure keeps the order. Only the first is reported; failing_
        // silences the rest until the whole queue has been written.
        if (!saved) {
            if (failing_)
                return std::nullopt;
            failing_ = true;
            return saved.message();
        }
        // This ends the life of what next refers to, so it comes last.
        unwritten_.erase(unwritten_.begin());
    }
    failing_ = false;
    return std::nullopt;
}

// Later flights move down by one index.
void FlightKeeper::forget(size_t index)
{
    if (index < unwritten_.size())
        unwritten_.erase(unwritten_.begin() + static_cast<std::ptrdiff_t>(index));
}

FlightSummary summaryOf(const FinishedFlight& flight)
{
    FlightSummary summary;
    summary.pilot = flight.pilot;
    summary.startUtc = flight.startUtc;
    summary.exercise = flight.result.exercise.kind;
    summary.standard = flight.result.exercise.standard;
    summary.startNumber = flight.result.exercise.startNumber;
    summary.score = flight.result.score;
    summary.outcome = outcomeText(flight.result);
    summary.seconds = flight.result.seconds;
    if (flight.lesson)
        summary.lesson = flight.lesson->title;
    return summary;
}
