/*
 * Runs one tick by passing the shared state through the flight model, the controls, navigation and
 * the recorders in turn. Each stage reads what earlier ones wrote, so the order of the calls
 * matters.
 */
#include "simulation.h"

#include <utility>

#include "flightModel.h"
#include "joystickControl.h"
#include "navigation.h"
#include "trail.h"

Simulation::Simulation(SegmentLists& lists, SimulationServices services, const TimeOfDay& startTime)
    : lists_(lists)
    , services_(std::move(services))
{
    // Has to come before the seeding below, or station 3 would start somewhere else on each run.
    initSimulationState(state_, random_);
    random_.seedFromClock(startTime);
    time_.lastTimerMs = readTimerCount(time_, services_.milliseconds);
}

StepResult Simulation::step(uint32_t elapsedMs, const StepInputs& inputs)
{
    StepResult result;
    flightModelStep(state_, time_, elapsedMs);
    // The stick is read after the aircraft has moved, so its new turn and speed are flown from the
    // next step on.
    if (inputs.joystickOn) {
        result.pilotControlsMoved = true;
        result.omniDisplayToggled = joystickStep(state_, time_, inputs.stick).omniDisplayToggled;
    }
    updateStationBearing(state_);
    updateRelativeBearing(state_);
    if (inputs.vorOn)
        computeVorDeviation(state_);
    sampleTrail(state_, time_, lists_, services_.freeMemory);
    // Dividing by speedScale turns world units into nautical miles.
    dmeRate_.sample(time_.runTime, state_.stationDistance / state_.speedScale, state_.stationIndex);
    return result;
}

void Simulation::setPaused(bool paused)
{
    state_.paused = paused;
    if (!paused)
        time_.lastTimerMs = readTimerCount(time_, services_.milliseconds);
}

void Simulation::resetClock() { time_.clockSeconds = 0; }
