#include "world/frame.h"

#include "common/colours.h"
#include "common/simulationState.h"
#include "platform/canvas.h"
#include "world/worldView.h"

namespace {

constexpr uint8_t noneView = 4;

// Brings one segment after another to the screen, with what the transform reads copied out of the
// view once per list, so the loop keeps it in registers. One pass per segment instead of a
// transform pass and a clip pass: the clip of a segment reads only its own camera points.
class SegmentTransform {
public:
    explicit SegmentTransform(WorldView& world)
    {
        computeCameraTrig(world);
        camera_ = world.currentCamera;
        trig_ = world.cameraTrig;
        clip_ = world.clip;
    }

    void operator()(Segment& segment)
    {
        const ViewPoint start = startsWherePreviousEnded(segment)
            ? previousEnd_
            : worldToView(camera_, trig_, segment.worldX1, segment.worldY1, segment.worldZ1);
        const ViewPoint end = worldToView(camera_, trig_, segment.worldX2, segment.worldY2, segment.worldZ2);
        previous_ = &segment;
        previousEnd_ = end;
        segment.viewX1 = start.vx;
        segment.viewY1 = start.vy;
        segment.viewZ1 = start.vz;
        segment.viewX2 = end.vx;
        segment.viewY2 = end.vy;
        segment.viewZ2 = end.vz;
        ScreenSegment screen;
        segment.onScreen = nearClipAndProject(camera_, start, end, screen) && clipToScreen(clip_, screen);
        if (segment.onScreen) {
            segment.screenX1 = static_cast<int16_t>(screen.sx1);
            segment.screenY1 = static_cast<int16_t>(screen.sy1);
            segment.screenX2 = static_cast<int16_t>(screen.sx2);
            segment.screenY2 = static_cast<int16_t>(screen.sy2);
        }
    }

private:
    // Trail segments and outlines start where the previous one ended: its camera point is reused.
    bool startsWherePreviousEnded(const Segment& segment) const
    {
        return previous_ != nullptr && segment.worldX1 == previous_->worldX2
            && segment.worldY1 == previous_->worldY2 && segment.worldZ1 == previous_->worldZ2;
    }

    CameraState camera_;
    CameraTrig trig_;
    ClipRectangle clip_;
    const Segment* previous_ = nullptr;
    ViewPoint previousEnd_;
};

// transformList, then drawList, in one walk: each segment is transformed right before it is drawn,
// which leaves the same fields and makes the same canvas calls, and a long trail is read once.
void transformAndDrawList(WorldView& world, int list)
{
    SegmentList& entry = world.segmentLists[list];
    if (entry.visible) {
        drawList(*world.worldImgRef, entry, SegmentTransform(world));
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
    SegmentTransform transform(world);
    for (Segment* segment = world.segmentLists[list].head; segment != nullptr; segment = segment->next)
        transform(*segment);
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
