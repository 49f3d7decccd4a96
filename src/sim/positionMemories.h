#pragma once

#include "simulationState.h"

// The eight position memories of the Position menu.

// Keeps the situation under number 1..8, with the instrument switches and the view of the frame
// drawn last, which the window supplies.
void markPosition(SimulationState& state, int number, const InstrumentSwitches& switches, const MarkedView& view);
// Brings back the memory's speed, heading, position, wind and turn; the window restores the
// switches, the view and the VOR card from the memory.
void recallPosition(SimulationState& state, int number);
