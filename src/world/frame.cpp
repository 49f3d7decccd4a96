#include "world/frame.h"

#include "common/colours.h"
#include "common/simulationState.h"
#include "platform/canvas.h"
#include "world/worldView.h"

namespace {

constexpr uint8_t noneView = 4;

// A segment end in camera space and, when it lies in front of the near plane, on the screen.
struct CameraPoint {
    ViewPoint view;
    bool inFront = false;
    ScreenPoint screen;
};

CameraPoint cameraPoint(const CameraState& camera, const CameraTrig& trig, float x, float y, float z)
{
    CameraPoint point;
    point.view = worldToView(camera, trig, x, y, z);
    point.inFront = point.view.vz < clipping::nearPlane;
    if (point.inFront)
        point.screen = projectToScreen(camera, point.view);
    return point;
}

// Brings each segment of a list to the screen, one pass per segment, and hands it to each right
// after. What the transform reads is copied out of the view into locals first, so that the stores
// into the segments cannot make the compiler read the camera again.
template <typename Each>
void transformSegments(WorldView& world, Segment* head, Each&& each)
{
    computeCameraTrig(world);
    const CameraState camera = world.currentCamera;
    const CameraTrig trig = world.cameraTrig;
    const ClipBounds bounds = clipBounds(world.clip);
    const Segment* previous = nullptr;
    CameraPoint previousEnd;
    for (Segment* segment = head; segment != nullptr; segment = segment->next) {
        // Trail segments and outlines start where the previous one ended: its camera and screen
        // points are reused.
        const bool continues = previous != nullptr && segment->worldX1 == previous->worldX2
            && segment->worldY1 == previous->worldY2 && segment->worldZ1 == previous->worldZ2;
        const CameraPoint start = continues
            ? previousEnd
            : cameraPoint(camera, trig, segment->worldX1, segment->worldY1, segment->worldZ1);
        const CameraPoint end = cameraPoint(camera, trig, segment->worldX2, segment->worldY2, segment->worldZ2);
        previous = segment;
        previousEnd = end;
        segment->viewX1 = start.view.vx;
        segment->viewY1 = start.view.vy;
        segment->viewZ1 = start.view.vz;
        segment->viewX2 = end.view.vx;
        segment->viewY2 = end.view.vy;
        segment->viewZ2 = end.view.vz;
        // Both ends in front project as the near clip would project them, so the common case
        // skips it.
        ScreenSegment screen;
        if (start.inFront && end.inFront) {
            screen = {start.screen.sx, start.screen.sy, end.screen.sx, end.screen.sy};
            segment->onScreen = clipToScreen(bounds, screen);
        } else {
            segment->onScreen = nearClipAndProject(camera, start.view, end.view, screen) && clipToScreen(bounds, screen);
        }
        if (segment->onScreen) {
            segment->screenX1 = static_cast<int16_t>(screen.sx1);
            segment->screenY1 = static_cast<int16_t>(screen.sy1);
            segment->screenX2 = static_cast<int16_t>(screen.sx2);
            segment->screenY2 = static_cast<int16_t>(screen.sy2);
        }
        each(*segment);
    }
}

// transformList, then drawList, in one walk: each segment is transformed right before it is drawn,
// which leaves the same fields and makes the same canvas calls, and a long trail is read once.
void transformAndDrawList(WorldView& world, int list)
{
    SegmentList& entry = world.segmentLists[list];
    if (entry.visible) {
        drawList(*world.worldImgRef, entry, [&](auto&& draw) { transformSegments(world, entry.head, draw); });
    } else {
        transformList(world, list);
        drawList(*world.worldImgRef, entry);
    }
}

template <typename Build>
void drawObject(WorldView& world, int list, Build&& build)
{
    if (!world.segmentLists[list].visible)
        return;
    build();
    transformAndDrawList(world, list);
}

} // namespace

void transformList(WorldView& world, int list)
{
    transformSegments(world, world.segmentLists[list].head, [](const Segment&) {});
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
    transformAndDrawList(world, trailList);
}

void drawAircraft(WorldView& world, const SimulationState& state)
{
    buildAircraftSymbol(world, state);
    transformAndDrawList(world, aircraftList);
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
