/*
 * Copies the flight situation into a numbered memory and back. Recall goes through the pilot
 * controls' setters for speed and turn, so the derived rates the flight model uses match the
 * restored values.
 */
#include "positionMemories.h"

#include "pilotControls.h"
#include "wholeNumbers.h"
#include "wind.h"

void markPosition(SimulationState& state, int number, const InstrumentSwitches& switches, const MarkedView& view)
{
    PositionMemory& m = state.memory(number);
    m.airspeed = state.airspeed;
    m.obsCourse = state.obsCourse;
    m.heading = state.heading;
    m.turnRateNumber = state.turnRateNumber;
    m.aircraftX = state.aircraftX;
    m.aircraftY = state.aircraftY;
    m.windDirection = static_cast<int16_t>(truncateToInt32(state.windDirection));
    m.windSpeed = static_cast<int16_t>(truncateToInt32(state.windSpeed));
    m.switches = switches;
    m.view = view;
}

void recallPosition(SimulationState& state, int number)
{
    // Numbers outside 1..8 would index past the array. The memory's OBS course is not applied to
    // the state here.
    const PositionMemory m = state.memory(number);
    setAirspeed(state, m.airspeed);
    state.heading = m.heading;
    state.aircraftX = m.aircraftX;
    state.aircraftY = m.aircraftY;
    setWind(state, m.windSpeed, m.windDirection);
    setTurnRateNumber(state, m.turnRateNumber);
}
