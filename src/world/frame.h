#pragma once

#include "frameSituation.h"

class Canvas;
struct WorldView;

// The per-tick redraw of the world image onto its canvas, back to front with no depth sorting:
// later objects draw over earlier ones.

// Camera and screen fields of every segment of the list, visible or not. A segment that ends off
// the screen keeps the screen fields it had. The trail keeps none: it is brought to the screen as
// it is drawn.
void transformList(WorldView& world, int list);

// The tick hands the aircraft's heading and position to the requested camera.
void handAircraftToCamera(WorldView& world, const FrameSituation& situation);
// Fills the whole world image black, at its device size.
void clearWorldView(const WorldView& world, Canvas& canvas);

// Each step does nothing at all while its list is hidden; the trail is drawn while it is started.
void drawGrid(WorldView& world, Canvas& canvas);
void drawTowers(WorldView& world, Canvas& canvas);
void drawCompassRose(WorldView& world, Canvas& canvas, float stationX, float stationY, float baseAngle);
void drawOmniDisplay(WorldView& world, Canvas& canvas, float stationX, float stationY, float baseAngle);
void drawTrail(WorldView& world, Canvas& canvas);
void drawAircraft(WorldView& world, Canvas& canvas, float aircraftX, float aircraftY);

// The whole world-view part of the tick, from handing over the aircraft to drawing it on top;
// in the "None" view only the black fill.
void drawFrame(WorldView& world, Canvas& canvas, const FrameSituation& situation);
