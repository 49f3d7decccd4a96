#include "world/frame.h"

#include "common/colours.h"
#include "common/simulationState.h"
#include "platform/canvas.h"
#include "world/worldView.h"

namespace {

// Trail segments and outlines start where the previous segment ended: its camera point is reused.
bool startsWherePreviousEnded(const Segment* previous, const Segment& segment)
{
    return previous != nullptr && segment.worldX1 == previous->worldX2 && segment.worldY1 == previous->worldY2
        && segment.worldZ1 == previous->worldZ2;
}

constexpr uint8_t noneView = 4;

// Rebuilds the list's segments first when a builder is given.
template <typename Build>
void drawObject(WorldView& world, int list, Build&& build)
{
    if (!world.segmentLists[list].visible)
        return;
    build();
    transformList(world, list);
    drawList(*world.worldImgRef, world.segmentLists[list]);
}

} // namespace

// One pass instead of a transform pass and a clip pass: the clip of a segment reads only that
// segment's camera points, and the trail is walked once per frame.
void transformList(WorldView& world, int list)
{
    computeCameraTrig(world);
    const CameraState camera = world.currentCamera;
    const CameraTrig trig = world.cameraTrig;
    const ClipRectangle clip = world.clip;
    const Segment* previous = nullptr;
    ViewPoint previousEnd;
    for (Segment* segment = world.segmentLists[list].head; segment != nullptr; segment = segment->next) {
        const ViewPoint start = startsWherePreviousEnded(previous, *segment)
            ? previousEnd
            : worldToView(camera, trig, segment->worldX1, segment->worldY1, segment->worldZ1);
        const ViewPoint end = worldToView(camera, trig, segment->worldX2, segment->worldY2, segment->worldZ2);
        previous = segment;
        previousEnd = end;
        segment->viewX1 = start.vx;
        segment->viewY1 = start.vy;
        segment->viewZ1 = start.vz;
        segment->viewX2 = end.vx;
        segment->viewY2 = end.vy;
        segment->viewZ2 = end.vz;
        ScreenSegment screen;
        segment->onScreen = nearClipAndProject(camera, start, end, screen) && clipToScreen(clip, screen);
        if (segment->onScreen) {
            segment->screenX1 = static_cast<int16_t>(screen.sx1);
            segment->screenY1 = static_cast<int16_t>(screen.sy1);
            segment->screenX2 = static_cast<int16_t>(screen.sx2);
            segment->screenY2 = static_cast<int16_t>(screen.sy2);
        }
    }
}

void handAircraftToCamera(WorldView& world, const SimulationState& state)
{
    world.requestedCamera.viewYaw = state.heading;
    world.requestedCamera.focusX = state.aircraftX;
    world.requestedCamera.focusZ = state.aircraftY;
}

void clearWorldView(WorldView& world)
{
    world.worldImgRef->setBrushColor(clBlack);
    world.worldImgRef->FillRect(0, 0, world.imageWidth, world.imageHeight);
}

void drawGrid(WorldView& world)
{
    drawObject(world, gridList, [] {});
}

void drawTowers(WorldView& world)
{
    drawObject(world, towerList, [] {});
}

void drawCompassRose(WorldView& world, float stationX, float stationY, float baseAngle)
{
    drawObject(world, compassRoseList, [&] { buildCompassRose(world, stationX, stationY, baseAngle); });
}

void drawOmniDisplay(WorldView& world, float stationX, float stationY, float baseAngle)
{
    drawObject(world, omniDisplayList, [&] { buildOmniDisplay(world, stationX, stationY, baseAngle); });
}

void drawTrail(WorldView& world)
{
    transformList(world, trailList);
    drawList(*world.worldImgRef, world.segmentLists[trailList]);
}

void drawAircraft(WorldView& world, const SimulationState& state)
{
    buildAircraftSymbol(world, state);
    transformList(world, aircraftList);
    drawList(*world.worldImgRef, world.segmentLists[aircraftList]);
}

void drawFrame(WorldView& world, const SimulationState& state)
{
    handAircraftToCamera(world, state);
    clearWorldView(world);
    if (state.viewMode == noneView)
        return;
    updateCamera(world, state);
    drawGrid(world);
    drawTowers(world);
    const StationPosition& station = state.selectedStation();
    const float baseAngle = 360 - state.obsCourse;
    drawCompassRose(world, station.x, station.y, baseAngle);
    drawOmniDisplay(world, station.x, station.y, baseAngle);
    drawTrail(world);
    drawAircraft(world, state);
}
