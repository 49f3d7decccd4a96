#pragma once

struct SimulationState;
struct WorldView;

// The track trail is list 3: the flight model's sampling appends one segment per sample while
// the list is visible.

// A fresh trail of one zero-length segment at the aircraft, shown; the last sample point is set
// to the aircraft too.
void startTrail(WorldView& world, SimulationState& state);
// Drops the trail and hides the list.
void clearTrail(WorldView& world);
