#pragma once

struct SimulationState;
struct StationPosition;

// Where a station lies from a point of the world: the offsets, the distance in world units and the
// bearing to it (QDM, degrees clockwise from north, [0, 360)).
struct StationGeometry {
    float deltaX = 0; // |x - station x|
    float deltaY = 0; // |y - station y|
    float distance = 0;
    float bearing = 0;
};
StationGeometry stationGeometry(float x, float y, const StationPosition& station);

// Bearing (degrees clockwise from north, [0, 360)) and distance from the aircraft to the selected
// station; also folds the heading back into [0, 360).
void updateStationBearing(SimulationState& state);

// The ADF needle: station bearing less heading, in [0, 360).
void updateRelativeBearing(SimulationState& state);

// The VOR course deviation (-90..90, negative when the station bears right of the course on the
// TO side) and the TO/FROM/no-signal flag. The caller gates it on the VOR's "On" switch.
void computeVorDeviation(SimulationState& state);
