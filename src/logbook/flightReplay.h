#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "flightRecord.h"
#include "grader.h"

// A logged flight played back from its record alone: the moment shown, which moves while it
// plays at one of its speeds, scrubbed or stepped; the state the record gives for that moment,
// and the flight graded up to it for the exercise's phase and figures.
class FlightReplay {
public:
    static constexpr int speeds[] = {1, 2, 4, 8, 16};

    // None for a record without ticks, or whose times are not numbers or go back. The exercise is
    // the flight's; the replay starts at the flight's start, paused, at speed 1.
    static std::unique_ptr<FlightReplay> make(const Exercise& exercise, FlightRecord record);

    const Exercise& exercise() const { return exercise_; }
    const FlightRecord& record() const { return record_; }
    // Simulated seconds from the flight's start, 0 to duration().
    double duration() const;
    double moment() const { return moment_; }
    // The tick the moment shows: the last one at or before it.
    size_t tick() const { return tick_; }
    // The state of the tick the moment shows, as recordedState gives it.
    SimulationState state() const;
    // The flight's grader after that tick.
    const Grader& grader();

    bool playing() const { return playing_; }
    // At the end, from the start again.
    void play();
    void pause();
    int speed() const { return speed_; }
    // One of speeds; any other is refused and false.
    bool setSpeed(int speed);
    // To a moment within the flight; a moment before or after it goes to its start or end, and
    // one that is not a number nowhere.
    void seek(double seconds);
    // By whole seconds of flight, back when negative.
    void step(double seconds);
    // Wall time passed while playing; playing stops at the end. Whether the tick shown changed.
    bool advance(double wallSeconds);

private:
    FlightReplay(const Exercise& exercise, FlightRecord record);
    void showTickAt(double moment);

    Exercise exercise_;
    FlightRecord record_;
    double moment_ = 0;
    size_t tick_ = 0;
    bool playing_ = false;
    int speed_ = 1;
    // Graded up to gradedTick_; going back grades again from the start.
    std::unique_ptr<Grader> grader_;
    size_t gradedTick_ = 0;
};
