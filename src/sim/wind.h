#pragma once

#include <cstdint>

struct SimulationState;

// The one operation every wind change passes through: knots, and degrees the wind blows from.
void setWind(SimulationState& state, int16_t speed, int16_t direction);
