#pragma once

struct SimulationState;

// Bearing (degrees clockwise from north, [0, 360)) and distance from the aircraft to the selected
// station; also folds the heading back into [0, 360).
void updateStationBearing(SimulationState& state);

// The ADF needle: station bearing less heading, in [0, 360).
void updateRelativeBearing(SimulationState& state);

// The VOR course deviation (-90..90, negative when the station bears right of the course on the
// TO side) and the TO/FROM/no-signal flag. The caller gates it on the VOR's "On" switch.
void computeVorDeviation(SimulationState& state);
