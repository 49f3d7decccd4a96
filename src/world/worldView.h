#pragma once

#include "world/segmentLists.h"

class Canvas;
struct SimulationState;

// What the world view keeps for the whole run.
struct WorldView {
    SegmentLists segmentLists;
    Canvas* worldImgRef = nullptr; // the world image's canvas, set when the main window is created
    int imageWidth = 854;          // the world image keeps its start size
    int imageHeight = 460;
};

// The world view's steps, in the order the main window and its tick call them.
void initCamera(WorldView& world, SimulationState& state);
void setClipRectangle(WorldView& world);
void buildScene(WorldView& world);
void handAircraftToCamera(WorldView& world, const SimulationState& state);
// Fills the whole world image black.
void clearWorldView(WorldView& world);
void updateCamera(WorldView& world, const SimulationState& state);
void drawGrid(WorldView& world);
void drawTowers(WorldView& world);
void drawCompassRose(WorldView& world, float stationX, float stationY, float baseAngle);
void drawOmniDisplay(WorldView& world, float stationX, float stationY, float baseAngle);
void drawTrail(WorldView& world);
void drawAircraft(WorldView& world, const SimulationState& state);
void freeScene(WorldView& world);
