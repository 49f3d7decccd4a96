#pragma once

class RandomGenerator;
struct SimulationState;

// Random starts: the aircraft stopped at a random place, heading and OBS course. The draws come in
// a fixed order, so a given generator state always gives the same situation.

// "Random": no wind.
void randomPosition(SimulationState& state, RandomGenerator& random);
// "Random with Wind": a random wind of 0 to 20 knots from 5 to 350 degrees as well.
void randomPositionWithWind(SimulationState& state, RandomGenerator& random);

// The Navaid menu: station 1, 2 or 3 becomes the selected one.
void selectStation(SimulationState& state, int index);
// "Random Station": station 3, selected and moved to a random place.
void randomStation(SimulationState& state, RandomGenerator& random);
