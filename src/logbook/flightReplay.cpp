/*
 * Plays a recorded flight back by moving a moment through its ticks. Seeking, stepping and
 * advancing end in showTickAt, which sets the moment and its tick together, and the state is read
 * from that tick. Grading lags behind: the grader catches up with the tick shown only when it is
 * asked for. The checks in make come first because the rest relies on a first tick and on times in
 * order.
 */
#include "flightReplay.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "recordedFlight.h"

namespace {

// Times that stand still (a pause) or move on, never back, so that a moment has one tick.
bool inTimeOrder(const FlightRecord& record)
{
    double before = -INFINITY;
    for (const RecordedTick& tick : record.ticks) {
        if (!std::isfinite(tick.seconds) || tick.seconds < before)
            return false;
        before = tick.seconds;
    }
    return true;
}

} // namespace

std::unique_ptr<FlightReplay> FlightReplay::make(const Exercise& exercise, FlightRecord record)
{
    if (record.ticks.empty() || !inTimeOrder(record))
        return nullptr;
    return std::unique_ptr<FlightReplay>(new FlightReplay(exercise, std::move(record)));
}

FlightReplay::FlightReplay(const Exercise& exercise, FlightRecord record)
    : exercise_(exercise)
    , record_(std::move(record))
    , grader_(gradeFirstTick(exercise_, record_.ticks.front()))
{
    showTickAt(0);
}

double FlightReplay::duration() const { return record_.ticks.back().seconds - record_.ticks.front().seconds; }

SimulationState FlightReplay::state() const { return recordedState(record_.ticks[tick_]); }

const Grader& FlightReplay::grader()
{
    if (tick_ < gradedTick_) {
        grader_ = gradeFirstTick(exercise_, record_.ticks.front());
        gradedTick_ = 0;
    }
    // From graded tick 4 to shown tick 7 this takes three ticks, 5 to 7; with nothing new to grade
    // it is empty.
    gradeLaterTicks(*grader_, std::span(record_.ticks).subspan(gradedTick_ + 1, tick_ - gradedTick_));
    gradedTick_ = tick_;
    return *grader_;
}

void FlightReplay::play()
{
    if (moment_ >= duration())
        showTickAt(0);
    playing_ = true;
}

void FlightReplay::pause() { playing_ = false; }

bool FlightReplay::setSpeed(int speed)
{
    if (std::ranges::find(speeds, speed) == std::end(speeds))
        return false;
    speed_ = speed;
    return true;
}

void FlightReplay::seek(double seconds)
{
    if (!std::isnan(seconds))
        showTickAt(std::clamp(seconds, 0.0, duration()));
}

void FlightReplay::step(double seconds) { seek(moment_ + seconds); }

bool FlightReplay::advance(double wallSeconds)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (!playing_ || !(wallSeconds > 0))
        return false;
    const size_t shown = tick_;
    // Half a second at speed 4 moves the flight by 2 seconds. The seek stops at duration()
    // exactly, which the test below relies on.
    seek(moment_ + wallSeconds * speed_);
    if (moment_ >= duration())
        playing_ = false;
    return tick_ != shown;
}

void FlightReplay::showTickAt(double moment)
{
    moment_ = moment;
    const double start = record_.ticks.front().seconds;
    // Finds the first tick after the moment; the one before it is shown. With ticks at 0, 1, 1 and
    // 2, moment 1 shows index 2, the last of the equal times. The first tick lies at 0 and no
    // moment is below that, so the index cannot fall under zero.
    const auto after = std::upper_bound(record_.ticks.begin(), record_.ticks.end(), moment,
                                        [start](double m, const RecordedTick& t) { return m < t.seconds - start; });
    tick_ = static_cast<size_t>(after - record_.ticks.begin()) - 1;
}
