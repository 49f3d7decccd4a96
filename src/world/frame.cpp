#include "frame.h"

#include "canvas.h"
#include "colours.h"
#include "listDrawing.h"
#include "worldView.h"

namespace {

// A segment end in camera space and, when it lies in front of the near plane, on the screen.
struct CameraPoint {
    ViewPoint view;
    bool inFront = false;
    ScreenPoint screen;
};

inline CameraPoint cameraPoint(const CameraState& camera, const CameraTrig& trig, float x, float y, float z)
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
template <typename Each> void transformSegments(WorldView& world, Segment* head, Each&& each)
{
    computeCameraTrig(world);
    const CameraState camera = world.currentCamera;
    const CameraTrig trig = world.cameraTrig;
    const ClipBounds bounds = clipBounds(world.clip);
    const Segment* previous = nullptr;
    CameraPoint previousEnd;
    for (Segment* segment = head; segment != nullptr; segment = segment->next) {
        // Outline segments start where the previous one ended: its camera and screen points are
        // reused.
        const bool continues = previous != nullptr && segment->worldX1 == previous->worldX2
            && segment->worldY1 == previous->worldY2 && segment->worldZ1 == previous->worldZ2;
        const CameraPoint start
            = continues ? previousEnd : cameraPoint(camera, trig, segment->worldX1, segment->worldY1, segment->worldZ1);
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
        ScreenSegment screen{start.screen.sx, start.screen.sy, end.screen.sx, end.screen.sy};
        const bool projected
            = (start.inFront && end.inFront) || nearClipAndProject(camera, start.view, end.view, screen);
        segment->onScreen = projected && clipToScreen(bounds, screen);
        if (segment->onScreen) {
            segment->screenX1 = static_cast<int16_t>(screen.sx1);
            segment->screenY1 = static_cast<int16_t>(screen.sy1);
            segment->screenX2 = static_cast<int16_t>(screen.sx2);
            segment->screenY2 = static_cast<int16_t>(screen.sy2);
        }
        each(*segment);
    }
}

// The trail's lines on the screen, in order. Each point is brought to the camera once: segment i
// joins point i - 1 to point i and segment 0 joins point 0 to itself, clipped as any segment is.
template <typename Each> void forEachTrailLine(WorldView& world, const TrailPoints& trail, Each&& each)
{
    computeCameraTrig(world);
    const CameraState camera = world.currentCamera;
    const CameraTrig trig = world.cameraTrig;
    const ClipBounds bounds = clipBounds(world.clip);
    const TrailPoint first = trail.point(0);
    CameraPoint start = cameraPoint(camera, trig, first.x, 0, first.z);
    trail.forEachPoint(0, [&](TrailPoint point) {
        const CameraPoint end = cameraPoint(camera, trig, point.x, 0, point.z);
        ScreenSegment screen{start.screen.sx, start.screen.sy, end.screen.sx, end.screen.sy};
        const bool projected
            = (start.inFront && end.inFront) || nearClipAndProject(camera, start.view, end.view, screen);
        if (projected && clipToScreen(bounds, screen))
            each(CanvasLine{static_cast<int16_t>(screen.sx1), static_cast<int16_t>(screen.sy1),
                            static_cast<int16_t>(screen.sx2), static_cast<int16_t>(screen.sy2), clYellow});
        start = end;
    });
}

// transformList, then drawList, in one walk: each segment is transformed right before it is drawn,
// which leaves the same fields and makes the same canvas calls, and a long trail is read once.
void transformAndDrawList(WorldView& world, Canvas& canvas, int list)
{
    SegmentList& entry = world.segmentLists[list];
    if (entry.visible) {
        drawList(canvas, entry, [&](auto&& draw) { transformSegments(world, entry.head, draw); });
    } else {
        transformList(world, list);
        drawList(canvas, entry);
    }
}

template <typename Build> void drawObject(WorldView& world, Canvas& canvas, int list, Build&& build)
{
    if (!world.segmentLists[list].visible)
        return;
    build();
    transformAndDrawList(world, canvas, list);
}

} // namespace

void transformList(WorldView& world, int list)
{
    transformSegments(world, world.segmentLists[list].head, [](const Segment&) {});
}

void handAircraftToCamera(WorldView& world, const FrameSituation& situation)
{
    world.requestedCamera.viewYaw = situation.heading;
    world.requestedCamera.focusX = situation.aircraftX;
    world.requestedCamera.focusZ = situation.aircraftY;
}

void clearWorldView(const WorldView& world, Canvas& canvas)
{
    canvas.setBrushColor(clBlack);
    canvas.fillRect(0, 0, deviceImageWidth(world), deviceImageHeight(world));
}

void drawGrid(WorldView& world, Canvas& canvas)
{
    drawObject(world, canvas, gridList, [] {});
}

void drawTowers(WorldView& world, Canvas& canvas)
{
    drawObject(world, canvas, towerList, [] {});
}

void drawCompassRose(WorldView& world, Canvas& canvas, float stationX, float stationY, float baseAngle)
{
    drawObject(world, canvas, compassRoseList, [&] { buildCompassRose(world, stationX, stationY, baseAngle); });
}

void drawOmniDisplay(WorldView& world, Canvas& canvas, float stationX, float stationY, float baseAngle)
{
    drawObject(world, canvas, omniDisplayList, [&] { buildOmniDisplay(world, stationX, stationY, baseAngle); });
}

void drawTrail(WorldView& world, Canvas& canvas)
{
    const TrailPoints& trail = world.segmentLists.trail();
    drawBatched(canvas, !trail.empty(), LineStyle::Solid, [&](LineBatch& batch) {
        forEachTrailLine(world, trail, [&batch](const CanvasLine& line) { batch.add(line); });
    });
}

void drawAircraft(WorldView& world, Canvas& canvas, float aircraftX, float aircraftY)
{
    buildAircraftSymbol(world, aircraftX, aircraftY);
    transformAndDrawList(world, canvas, aircraftList);
}

void drawFrame(WorldView& world, Canvas& canvas, const FrameSituation& situation)
{
    handAircraftToCamera(world, situation);
    clearWorldView(world, canvas);
    if (situation.viewMode == ViewMode::None)
        return;
    updateCamera(world, situation);
    drawGrid(world, canvas);
    drawTowers(world, canvas);
    const float baseAngle = 360 - situation.obsCourse;
    drawCompassRose(world, canvas, situation.stationX, situation.stationY, baseAngle);
    drawOmniDisplay(world, canvas, situation.stationX, situation.stationY, baseAngle);
    drawTrail(world, canvas);
    drawAircraft(world, canvas, situation.aircraftX, situation.aircraftY);
}
