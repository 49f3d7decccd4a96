/*
 * Turns pointer travel into aircraft movement in world units. Both ways of moving set the dragging
 * flag, which keeps flightModelStep from flying the aircraft or advancing its clocks until endDrag
 * clears it.
 */
#include "dragPositioning.h"

#include "angles.h"
#include "simulationState.h"
#include "wholeNumbers.h"

void dragAircraft(SimulationState& state, const ViewDrag& drag)
{
    state.dragging = true;
    const float perPixel = 0.01f * drag.viewDistance;
    const auto aspect = static_cast<double>(drag.imageHeight) / drag.imageWidth;
    // Sideways scale in whole world units per pixel: at a distance of 350 on an 800 by 600 image,
    // 0.75 * 3.5 = 2.625 becomes 3.
    const int32_t k = roundToInt32(aspect * perPixel);
    const auto h = static_cast<float>(drag.dx * k);
    const float v = static_cast<float>(drag.dy) * perPixel;

    // The Navaid view looks along the OBS course from the other side: its drag runs the other way.
    const bool navaid = state.viewMode == ViewMode::Navaid;
    const auto a = static_cast<float>(roundToInt32(navaid ? state.obsCourse : state.heading));
    const float sign = navaid ? -1.0f : 1.0f;
    state.aircraftX += sign * (cosDeg(a) * h);
    state.aircraftY += sign * (sinDeg(a) * h);
    state.aircraftX += sign * (cosDeg(a + 90) * v);
    state.aircraftY += sign * (sinDeg(a + 90) * v);
}

void carryAircraftTo(SimulationState& state, float x, float y)
{
    state.dragging = true;
    state.aircraftX = x;
    state.aircraftY = y;
}

void endDrag(SimulationState& state) { state.dragging = false; }
