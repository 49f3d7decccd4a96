/*
 * Draws random starts and a random station from the shared generator. Each draw advances the seed,
 * so adding, removing or reordering draws changes every later result for the same seed.
 */
#include "randomPositions.h"

#include "pilotControls.h"
#include "randomGenerator.h"
#include "simulationState.h"
#include "wind.h"

namespace {

void randomSituation(SimulationState& state, RandomGenerator& random)
{
    setAirspeed(state, 0);
    // Even degrees from 2 to 356: the draw is 0..177.
    state.obsCourse = static_cast<float>(2 * random.below(178) + 2);
    state.heading = static_cast<float>(random.below(358) + 1);
    state.aircraftX = static_cast<float>(random.below(800));
    state.aircraftY = static_cast<float>(random.below(800));
}

} // namespace

void randomPosition(SimulationState& state, RandomGenerator& random)
{
    randomSituation(state, random);
    setWind(state, 0, 360);
}

void randomPositionWithWind(SimulationState& state, RandomGenerator& random)
{
    randomSituation(state, random);
    // The wind is drawn after the situation, so both kinds of random start give the same place and
    // heading from one seed.
    const auto speed = static_cast<int16_t>(5 * random.below(5));
    const auto direction = static_cast<int16_t>(5 * random.below(70) + 5);
    setWind(state, speed, direction);
}

void selectStation(SimulationState& state, int index) { state.stationIndex = static_cast<uint8_t>(index); }

void randomStation(SimulationState& state, RandomGenerator& random)
{
    selectStation(state, 3);
    StationPosition& station = state.station(3);
    // Each coordinate falls in 200..2199; separate statements keep x drawn before y.
    station.x = static_cast<float>(random.below(2000) + 200);
    station.y = static_cast<float>(random.below(2000) + 200);
}
