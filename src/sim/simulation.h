#pragma once

#include "dmeRate.h"
#include "joystickReading.h"
#include "machineQueries.h"
#include "randomGenerator.h"
#include "simulationState.h"
#include "timeKeeping.h"

class SegmentLists;

// What the simulation reads from the machine.
struct SimulationServices {
    MillisecondCounter milliseconds;
    FreeMemoryQuery freeMemory;
};

// The switches a step reads.
struct StepInputs {
    bool joystickOn = false; // the "joystick" box
    JoystickReading stick;   // read only while the box is ticked
    bool vorOn = true;       // the VOR's "On" switch
};

// What a step changed that the window must show.
struct StepResult {
    bool pilotControlsMoved = false; // the joystick flew: the OBS bar, the speed and the turn follow
    bool omniDisplayToggled = false; // the "omni display" switch flips
};

// The trainer's simulation: its state, clocks and random generator, and the recorded track in the
// world's segment lists, which must outlive it.
class Simulation {
public:
    // The start: every field to its start value, station 3 drawn with the generator's fixed start
    // seed, then the generator seeded from the time of day and the millisecond counter read.
    Simulation(SegmentLists& lists, SimulationServices services, const TimeOfDay& startTime);

    // One tick's simulation over the milliseconds since the last (elapsedSince gives them), in
    // this order: flight model, joystick, bearing to the station, relative bearing, VOR deviation
    // (while the VOR is on), trail sample, DME rate sample.
    StepResult step(uint32_t elapsedMs, const StepInputs& inputs);

    // Stops and restarts simulated time; the first step after the restart runs from its moment.
    void setPaused(bool paused);
    // The clock's "reset": the clock starts again from 0; the run time goes on.
    void resetClock();

    SimulationState& state() { return state_; }
    const SimulationState& state() const { return state_; }
    TimeKeeping& time() { return time_; }
    const TimeKeeping& time() const { return time_; }
    RandomGenerator& random() { return random_; }
    const DmeRate& dmeRate() const { return dmeRate_; }
    SegmentLists& segmentLists() { return lists_; }
    const SegmentLists& segmentLists() const { return lists_; }

private:
    SegmentLists& lists_;
    SimulationServices services_;
    SimulationState state_;
    TimeKeeping time_;
    RandomGenerator random_;
    DmeRate dmeRate_;
};
