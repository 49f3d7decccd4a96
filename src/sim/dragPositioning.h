#pragma once

struct SimulationState;

// One move of a drag on the world view: the pointer's travel in image pixels since the last press
// or move, and what the view showed.
struct ViewDrag {
    int dx = 0;
    int dy = 0;
    float viewDistance = 0; // world units from the eye to the focus
    int imageWidth = 0;     // pixels of the world image
    int imageHeight = 0;
};

// Moves the aircraft with the pointer, across and along the heading, or along the OBS course in
// the Navaid view, and holds the flight model until the drag ends.
void dragAircraft(SimulationState& state, const ViewDrag& drag);
// The aircraft carried to a world point, as a drag on the map carries it; the flight model holds
// until the drag ends.
void carryAircraftTo(SimulationState& state, float x, float y);
void endDrag(SimulationState& state);
