#include "frame.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Trail points are brought to the camera and the screen this many at a time, in a loop plain
// enough for the compiler to do several at once.
constexpr int64_t trailRun = 64;
static_assert(TrailPoints::blockPoints % trailRun == 0);

// Where a trail point lies: behind the near plane, beyond an edge of the screen, outside it (NaN
// is beyond no edge, but not inside either).
constexpr uint32_t behindEye = 1;
constexpr uint32_t leftOfScreen = 2;
constexpr uint32_t rightOfScreen = 4;
constexpr uint32_t aboveScreen = 8;
constexpr uint32_t belowScreen = 16;
constexpr uint32_t outsideScreen = 32;
constexpr uint32_t beyondEdges = leftOfScreen | rightOfScreen | aboveScreen | belowScreen;

// A run of points in camera space and on the screen, and where each lies; entry 0 is the point
// before the run, where its first segment starts.
struct TrailRun {
    static constexpr size_t size = trailRun + 1;
    std::array<float, size> vx, vy, vz, sx, sy;
    std::array<uint32_t, size> sides;

    void set(size_t index, const CameraState& camera, const CameraTrig& trig, const ClipBounds& bounds,
             TrailPoint point)
    {
        const ViewPoint view = worldToView(camera, trig, point.x, 0, point.z);
        // Projected in front or not, so that every point takes the same steps; only a point in
        // front is read.
        const ScreenPoint screen = projectToScreen(camera, view);
        vx[index] = view.vx;
        vy[index] = view.vy;
        vz[index] = view.vz;
        sx[index] = screen.sx;
        sy[index] = screen.sy;
        // Not short-circuited, so that no branch stands in the loop.
        const bool inside = (screen.sx >= bounds.left) & (screen.sx <= bounds.right) & (screen.sy >= bounds.top)
            & (screen.sy <= bounds.bottom);
        sides[index] = (view.vz < clipping::nearPlane ? 0u : behindEye) | (screen.sx < bounds.left ? leftOfScreen : 0u)
            | (screen.sx > bounds.right ? rightOfScreen : 0u) | (screen.sy < bounds.top ? aboveScreen : 0u)
            | (screen.sy > bounds.bottom ? belowScreen : 0u) | (inside ? 0u : outsideScreen);
    }

    void carryLast()
    {
        for (auto* values : {&vx, &vy, &vz, &sx, &sy})
            (*values)[0] = (*values)[trailRun];
        sides[0] = sides[trailRun];
    }
};

CanvasLine trailLine(const ScreenSegment& screen)
{
    return {static_cast<int16_t>(screen.sx1), static_cast<int16_t>(screen.sy1), static_cast<int16_t>(screen.sx2),
            static_cast<int16_t>(screen.sy2), clYellow};
}

// The run's segments that show, in order. Both ends in front and on the screen is most of a trail
// in view: such a segment is ordered by x, then by y, as the clip orders it. Both in front and
// beyond one edge is most of the rest: the clip would drop it.
template <typename Each>
void clipRun(const CameraState& camera, const ClipBounds& bounds, const TrailRun& run, int64_t used, Each&& each)
{
    for (int64_t i = 0; i < used; ++i) {
        const uint32_t startSides = run.sides[i];
        const uint32_t endSides = run.sides[i + 1];
        ScreenSegment screen{run.sx[i], run.sy[i], run.sx[i + 1], run.sy[i + 1]};
        if (((startSides | endSides) & (behindEye | outsideScreen)) == 0) {
            if (screen.sx1 > screen.sx2) {
                std::swap(screen.sx1, screen.sx2);
                std::swap(screen.sy1, screen.sy2);
            }
            if (screen.sy1 > screen.sy2) {
                std::swap(screen.sx1, screen.sx2);
                std::swap(screen.sy1, screen.sy2);
            }
            each(trailLine(screen));
            continue;
        }
        const bool inFront = ((startSides | endSides) & behindEye) == 0;
        if (inFront && (startSides & endSides & beyondEdges) != 0)
            continue;
        const bool projected = inFront
            || nearClipAndProject(camera, {run.vx[i], run.vy[i], run.vz[i]},
                                  {run.vx[i + 1], run.vy[i + 1], run.vz[i + 1]}, screen);
        if (projected && clipToScreen(bounds, screen))
            each(trailLine(screen));
    }
}

// The trail's lines on the screen, in order, as the segments would give them: segment i joins
// point i - 1 to point i and segment 0 joins point 0 to itself. Each point is brought to the
// camera once.
template <typename Each> void forEachTrailLine(WorldView& world, const TrailPoints& trail, Each&& each)
{
    computeCameraTrig(world);
    const CameraState camera = world.currentCamera;
    const CameraTrig trig = world.cameraTrig;
    const ClipBounds bounds = clipBounds(world.clip);
    TrailRun run;
    run.set(trailRun, camera, trig, bounds, trail.point(0));
    trail.forEachBlock([&](const TrailPoint* block, int64_t count) {
        for (int64_t runStart = 0; runStart < count; runStart += trailRun) {
            run.carryLast();
            for (int64_t i = 0; i < trailRun; ++i)
                run.set(static_cast<size_t>(i + 1), camera, trig, bounds, block[runStart + i]);
            clipRun(camera, bounds, run, std::min(trailRun, count - runStart), each);
        }
    });
}

// transformList, then drawList, in one walk: each segment is transformed right before it is drawn,
// which leaves the same fields and makes the same canvas calls.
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
