#include "world/worldView.h"

#include "common/simulationState.h"
#include "platform/canvas.h"

// Placeholders until the camera, clipping, scene and frame are built.
void initCamera(WorldView&, SimulationState& state)
{
    state.viewMode = 1;
}

void setClipRectangle(WorldView&) {}
void buildScene(WorldView&) {}
void handAircraftToCamera(WorldView&, const SimulationState&) {}

void clearWorldView(WorldView& world)
{
    world.worldImgRef->setBrushColor(clBlack);
    world.worldImgRef->FillRect(0, 0, world.imageWidth, world.imageHeight);
}

void updateCamera(WorldView&, const SimulationState&) {}
void drawGrid(WorldView&) {}
void drawTowers(WorldView&) {}
void drawCompassRose(WorldView&, float, float, float) {}
void drawOmniDisplay(WorldView&, float, float, float) {}
void drawTrail(WorldView&) {}
void drawAircraft(WorldView&, const SimulationState&) {}

void freeScene(WorldView& world)
{
    world.segmentLists.freeScene();
}
