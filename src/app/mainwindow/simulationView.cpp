/*
 * Copies the fields a frame is drawn from out of the simulation's state, with the station's
 * coordinates taken from the station selected at the time.
 */
#include "simulationView.h"

FrameSituation frameSituation(const SimulationState& state)
{
    const StationPosition& station = state.selectedStation();
    return {.heading = state.heading,
            .aircraftX = state.aircraftX,
            .aircraftY = state.aircraftY,
            .stationX = station.x,
            .stationY = station.y,
            .stationDistance = state.stationDistance,
            .obsCourse = state.obsCourse,
            .viewMode = state.viewMode,
            .tiltOverStation = state.tiltOverStation};
}
