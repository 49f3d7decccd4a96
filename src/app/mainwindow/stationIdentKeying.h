#pragma once

#include "identKeyer.h"
#include "identSound.h"

struct SimulationState;

// The selected station's Morse identifier while the switch is on: keyed in simulated time, heard
// through the sound device, and told to the map for its flash. With the switch off nothing is
// loaded or played.
class StationIdentKeying {
public:
    void setOn(bool on) { on_ = on; }
    // After a tick; time stands still while paused, carried or replaying.
    IdentCue follow(const SimulationState& state, double runTime, bool timeStopped);

private:
    bool on_ = false;
    IdentKeyer keyer_;
    IdentSound sound_;
};
