#include "world/frame.h"

#include "common/colours.h"
#include "common/simulationState.h"
#include "platform/canvas.h"
#include "world/screenCull.h"
#include "world/worldView.h"

namespace {

constexpr uint8_t noneView = 4;

// Brings each segment of a list to the screen, one pass per segment, and hands it to each right
// after. What the transform reads is copied out of the view into locals first, so that the stores
// into the segments cannot make the compiler read the camera again.
template <typename Each>
void transformSegments(WorldView& world, Segment* head, Each&& each)
{
    computeCameraTrig(world);
    const CameraState camera = world.currentCamera;
    const CameraTrig trig = world.cameraTrig;
    const ClipRectangle clip = world.clip;
    const screenCull::EdgeFactors edges = screenCull::edgeFactors(camera, clip);
    const Segment* previous = nullptr;
    ViewPoint previousEnd;
    unsigned previousEndCode = 0;
    for (Segment* segment = head; segment != nullptr; segment = segment->next) {
        // Trail segments and outlines start where the previous one ended: its camera point is
        // reused.
        const bool continues = previous != nullptr && segment->worldX1 == previous->worldX2
            && segment->worldY1 == previous->worldY2 && segment->worldZ1 == previous->worldZ2;
        const ViewPoint start = continues
            ? previousEnd
            : worldToView(camera, trig, segment->worldX1, segment->worldY1, segment->worldZ1);
        const unsigned startCode = continues ? previousEndCode : screenCull::outCode(edges, start);
        const ViewPoint end = worldToView(camera, trig, segment->worldX2, segment->worldY2, segment->worldZ2);
        const unsigned endCode = screenCull::outCode(edges, end);
        previous = segment;
        previousEnd = end;
        previousEndCode = endCode;
        segment->viewX1 = start.vx;
        segment->viewY1 = start.vy;
        segment->viewZ1 = start.vz;
        segment->viewX2 = end.vx;
        segment->viewY2 = end.vy;
        segment->viewZ2 = end.vz;
        ScreenSegment screen;
        segment->onScreen = !screenCull::certainlyOffScreen(startCode, endCode)
            && nearClipAndProject(camera, start, end, screen) && clipToScreen(clip, screen);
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
