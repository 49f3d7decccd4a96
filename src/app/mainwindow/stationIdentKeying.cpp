/*
 * Looks up the selected station's identifier, advances the keyer with it, and passes the resulting
 * cue to the sound before returning it.
 */
#include "stationIdentKeying.h"

#include "simulationState.h"
#include "stationIdents.h"

IdentCue StationIdentKeying::follow(const SimulationState& state, double runTime, bool timeStopped)
{
    const std::string ident = stationIdent(state, state.stationIndex);
    const IdentCue cue = keyer_.advance({runTime, on_, timeStopped, ident});
    sound_.follow(cue, ident);
    return cue;
}
