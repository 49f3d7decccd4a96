/*
 * Applies the pilot's inputs to the shared state, keeping each derived rate in step with the value
 * it comes from. Turn changes pass through setTurnRateNumber and speed changes through
 * setAirspeed, except in cutSpeed, which writes its zeros directly. The flight model reads the
 * derived turnRate and airspeedNmPerSec, so writing airspeed or turnRateNumber alone would not
 * change the flight.
 */
#include "pilotControls.h"

#include <algorithm>

#include "angles.h"
#include "simulationState.h"
#include "wholeNumbers.h"

namespace {

constexpr float speedKeyStep = 60;  // knots per keypad press
constexpr float nudgeDistance = 20; // world units per arrow press

// What the speed bar makes of a speed: whole knots within its range.
float speedBarKnots(float knots)
{
    // Near the ends of the bar a key press moves less than a full step: 580 + 60 = 640 becomes
    // 600.
    return static_cast<float>(std::clamp(roundToInt32(knots), 0, static_cast<int32_t>(maxAirspeed)));
}

} // namespace

void stepTurnRate(SimulationState& state, TurnDirection direction)
{
    int number = state.turnRateNumber;
    if (direction == TurnDirection::Left && number > -maxTurnRateNumber)
        --number;
    else if (direction == TurnDirection::Straight)
        number = 0;
    else if (direction == TurnDirection::Right && number < maxTurnRateNumber)
        ++number;
    setTurnRateNumber(state, number);
}

void setTurnRateNumber(SimulationState& state, int number)
{
    // Nothing is clamped here, so the caller keeps the number within -60..60; 2 gives 6 degrees
    // per second.
    state.turnRateNumber = static_cast<int8_t>(number);
    state.turnRate = 3.0f * state.turnRateNumber;
}

void applyAirspeed(SimulationState& state) { state.airspeedNmPerSec = state.airspeed / 3600; }

void setAirspeed(SimulationState& state, float knots)
{
    // Stored as given, without rounding or a range check: speedUp and slowDown pass their sums
    // through speedBarKnots first.
    state.airspeed = knots;
    applyAirspeed(state);
}

void speedUp(SimulationState& state)
{
    if (state.airspeed < maxAirspeed)
        setAirspeed(state, speedBarKnots(state.airspeed + speedKeyStep));
}

void slowDown(SimulationState& state)
{
    if (state.airspeed > 0)
        setAirspeed(state, speedBarKnots(state.airspeed - speedKeyStep));
}

void cutSpeed(SimulationState& state)
{
    state.airspeed = 0;
    // With the joystick on, a throttle left at -120 would make the next joystickStep set 120 knots
    // again.
    state.joyThrottle = 0;
    state.airspeedNmPerSec = 0;
}

void stopAircraft(SimulationState& state)
{
    setAirspeed(state, 0);
    stepTurnRate(state, TurnDirection::Straight);
}

void nudgeAircraft(SimulationState& state, Nudge nudge)
{
    stopAircraft(state);
    // Along the whole-degree heading h: direction h + 90 is forward, h itself is to the left
    // (+X is west, +Y north); sign -1 goes the opposite way.
    const bool along = nudge == Nudge::Forward || nudge == Nudge::Back;
    const float sign = nudge == Nudge::Forward || nudge == Nudge::Left ? 1.0f : -1.0f;
    // At heading 0, Forward gives direction 90 and moves 20 units along +Y, north; Left gives
    // direction 0 and moves 20 along +X, west.
    const float direction = static_cast<float>(roundToInt32(state.heading)) + (along ? 90.0f : 0.0f);
    state.aircraftX += sign * (cosDeg(direction) * nudgeDistance);
    state.aircraftY += sign * (sinDeg(direction) * nudgeDistance);
}

void setObsCourse(SimulationState& state, float degrees) { state.obsCourse = degrees; }

void saveSpeed(SimulationState& state) { state.savedSpeed = static_cast<int16_t>(roundToInt32(state.airspeed)); }

void recallSavedSpeed(SimulationState& state) { setAirspeed(state, state.savedSpeed); }
