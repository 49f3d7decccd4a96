/*
 * Grades a flight again from its recorded ticks. Each tick is turned back into a simulation state;
 * the first one makes the grader, and the later ones are shown to that same grader in the order of
 * the record.
 */
#include "recordedFlight.h"

#include <algorithm>

#include "navigation.h"
#include "pilotControls.h"
#include "randomPositions.h"
#include "wholeNumbers.h"
#include "wind.h"

SimulationState recordedState(const RecordedTick& tick)
{
    SimulationState state;
    state.stations = tick.stations;
    state.aircraftX = tick.aircraftX;
    state.aircraftY = tick.aircraftY;
    state.heading = tick.heading;
    state.paused = tick.paused;
    state.dragging = tick.dragging;
    // The turn rate is always three degrees a second for each step of the turn's number.
    setTurnRateNumber(state, std::clamp(roundToInt32(tick.turnRate / 3), -maxTurnRateNumber, maxTurnRateNumber));
    setAirspeed(state, tick.airspeed);
    setWind(state, saturateToInt<int16_t>(std::nearbyint(tick.windSpeed)),
            saturateToInt<int16_t>(std::nearbyint(tick.windDirection)));
    setObsCourse(state, tick.obsCourse);
    selectStation(state, tick.stationIndex);
    // These take nothing but the state, so the position, heading and station must be set before
    // them.
    updateStationBearing(state);
    updateRelativeBearing(state);
    if (tick.switches.vorOn)
        computeVorDeviation(state);
    return state;
}

std::unique_ptr<Grader> gradeFirstTick(const Exercise& exercise, const RecordedTick& first)
{
    return makeGrader(exercise, recordedState(first));
}

void gradeLaterTicks(Grader& grader, std::span<const RecordedTick> ticks)
{
    for (const RecordedTick& tick : ticks) {
        // An ident heard in a tick is reported before that tick's state is observed.
        if (tick.identHeard)
            grader.hearIdent(tick.stationIndex);
        grader.observe(recordedState(tick), tick.seconds);
    }
}

std::unique_ptr<Grader> regradeFlight(const Exercise& exercise, const FlightRecord& record)
{
    if (record.ticks.empty())
        return nullptr;
    std::unique_ptr<Grader> grader = gradeFirstTick(exercise, record.ticks.front());
    // The first tick went into making the grader; a record of one tick leaves an empty span here.
    gradeLaterTicks(*grader, std::span(record.ticks).subspan(1));
    return grader;
}
