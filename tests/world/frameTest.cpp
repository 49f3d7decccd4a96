#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "bitmap.h"
#include "recordingCanvas.h"
#include "worldView.h"

namespace {

// The start situation: heading 200 at (80, 900), station 1 at (150, 150) selected.
constexpr FrameSituation startSituation{
    .heading = 200, .aircraftX = 80, .aircraftY = 900, .stationX = 150, .stationY = 150};

// The lines that a list's segments left on the screen, with the pen its style gives.
std::vector<RecordedLine> expectedLines(const WorldView& world, int list)
{
    const SegmentList& entry = world.segmentLists[list];
    const PenStyle style = entry.lineStyle == LineStyle::Dotted ? PenStyle::Dot : PenStyle::Solid;
    std::vector<RecordedLine> lines;
    for (const Segment* s = entry.head; s != nullptr; s = s->next)
        if (s->onScreen)
            lines.push_back({{s->screenX1, s->screenY1}, {s->screenX2, s->screenY2}, {s->colour, 1, style}});
    return lines;
}

std::vector<RecordedLine> expectedFrame(const WorldView& world, std::initializer_list<int> order)
{
    std::vector<RecordedLine> lines;
    for (int list : order) {
        const auto part = expectedLines(world, list);
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// The trail again as a list of plain segments, one for each of its own, which no frame draws:
// transformed after a frame, its lines are the ones the trail must have drawn.
constexpr int trailCopy = 7;

void copyTrailAsSegments(SegmentLists& lists)
{
    const TrailPoints& trail = lists.trail();
    lists.freeList(trailCopy);
    lists.createList(trailCopy, static_cast<int>(trail.segmentCount()));
    Segment* s = lists[trailCopy].head;
    for (int64_t i = 0; i < trail.segmentCount(); ++i, s = s->next) {
        const TrailPoint start = trail.point(i == 0 ? 0 : i - 1);
        const TrailPoint end = trail.point(i);
        s->worldX1 = start.x;
        s->worldZ1 = start.z;
        s->worldX2 = end.x;
        s->worldZ2 = end.z;
        s->colour = clYellow;
    }
}

struct FrameFixture : testing::Test {
    WorldView world;
    FrameSituation situation = startSituation;
    RecordingCanvas canvas;

    FrameFixture()
    {
        initCamera(world);
        setClipRectangle(world);
        buildScene(world);
        situation.stationDistance = 753; // from the start position to station 1
    }

    // A trail from the aircraft through three more samples, and its copy.
    void recordTrail()
    {
        TrailPoints& trail = world.segmentLists.trail();
        trail.start(situation.aircraftX, situation.aircraftY);
        for (const auto& point : {TrailPoint{80, 800}, TrailPoint{150, 700}, TrailPoint{300, 650}})
            trail.extendTo(point.x, point.z);
        copyTrailAsSegments(world.segmentLists);
    }

    int64_t onScreenCount(int list) const
    {
        int64_t count = 0;
        for (const Segment* s = world.segmentLists[list].head; s != nullptr; s = s->next)
            count += s->onScreen ? 1 : 0;
        return count;
    }
};

using Frame = FrameFixture;

TEST_F(Frame, DrawsBackToFrontWithTheAircraftOnTop)
{
    world.segmentLists[compassRoseList].visible = true;
    world.segmentLists[omniDisplayList].visible = true;
    situation.aircraftX = 300;
    situation.aircraftY = -200;
    situation.heading = 10;
    recordTrail();
    drawFrame(world, canvas, situation);
    transformList(world, trailCopy);

    const auto& calls = canvas.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, CanvasOp::SetBrushColor);
    EXPECT_EQ(calls[0].ints, std::vector<int>{clBlack});
    EXPECT_EQ(calls[1].op, CanvasOp::FillRect);
    EXPECT_EQ(calls[1].ints, (std::vector<int>{0, 0, 854, 460}));
    for (int list :
         std::initializer_list<int>{gridList, towerList, compassRoseList, omniDisplayList, trailCopy, aircraftList})
        EXPECT_GT(onScreenCount(list), 0) << "list " << list;
    EXPECT_EQ(canvas.lines(),
              expectedFrame(world, {gridList, towerList, compassRoseList, omniDisplayList, trailCopy, aircraftList}));
    EXPECT_EQ(canvas.state().pen.style, PenStyle::Solid);
}

TEST_F(Frame, HiddenListsAreNeitherRebuiltNorTransformed)
{
    recordTrail();
    world.segmentLists[gridList].visible = false;
    Segment& grid = *world.segmentLists[gridList].head;
    grid.onScreen = true;
    grid.screenX1 = 777;
    drawFrame(world, canvas, situation);
    transformList(world, trailCopy);

    EXPECT_EQ(canvas.lines(), expectedFrame(world, {towerList, trailCopy, aircraftList}));
    EXPECT_EQ(grid.screenX1, 777);
    EXPECT_EQ(grid.viewZ1, 0);
    EXPECT_EQ(world.segmentLists[compassRoseList].head->worldZ2, 0);
    EXPECT_EQ(world.segmentLists[omniDisplayList].head->worldZ2, 0);
    EXPECT_EQ(world.segmentLists[compassRoseList].head->viewZ2, 0);
}

TEST_F(Frame, NoneLeavesTheViewBlackAndTheCameraAlone)
{
    drawFrame(world, canvas, situation);
    const CameraState before = world.currentCamera;
    canvas.clear();
    situation.viewMode = ViewMode::None;
    situation.aircraftX = -300;
    situation.heading = 45;
    drawFrame(world, canvas, situation);

    ASSERT_EQ(canvas.calls().size(), 2u);
    EXPECT_EQ(canvas.calls()[0].op, CanvasOp::SetBrushColor);
    EXPECT_EQ(canvas.calls()[1].op, CanvasOp::FillRect);
    EXPECT_EQ(world.currentCamera.focusX, before.focusX);
    EXPECT_EQ(world.currentCamera.viewYaw, before.viewYaw);
    EXPECT_EQ(world.requestedCamera.focusX, -300);
}

TEST_F(Frame, CockpitCutsGridLinesAtTheNearPlane)
{
    situation.viewMode = ViewMode::Cockpit;
    situation.aircraftX = 100;
    situation.aircraftY = 200;
    situation.heading = 0;
    drawFrame(world, canvas, situation);

    // Grid line x = 100 runs along the heading right under the eye and on behind it: only the part
    // ahead shows, as a vertical line from the bottom edge up to short of the horizon.
    const Segment* underEye = world.segmentLists[gridList].head;
    for (int i = 0; i < 6; ++i)
        underEye = underEye->next;
    ASSERT_EQ(underEye->worldX1, 100);
    ASSERT_TRUE(underEye->onScreen);
    EXPECT_NEAR(underEye->screenX1, 427, 1);
    EXPECT_NEAR(underEye->screenX2, 427, 1);
    EXPECT_EQ(std::max(underEye->screenY1, underEye->screenY2), 460);
    const int top = std::min(underEye->screenY1, underEye->screenY2);
    EXPECT_GT(top, 267); // the horizon, 13 degrees above the optical axis
    EXPECT_LT(top, 410);

    // z = -500 lies wholly behind the eye.
    const Segment* behind = underEye;
    for (int i = 6; i < 16; ++i)
        behind = behind->next;
    ASSERT_EQ(behind->worldZ1, -500);
    EXPECT_FALSE(behind->onScreen);
}

TEST_F(Frame, OffScreenSegmentsKeepTheirOldScreenFields)
{
    drawFrame(world, canvas, situation);
    situation.aircraftX = 0;
    situation.aircraftY = 0;
    situation.heading = 0;
    drawFrame(world, canvas, situation);
    world.segmentLists.createList(7, 2);
    Segment& ahead = *world.segmentLists[7].head;
    Segment& behindEye = *world.segmentLists[7].tail;
    ahead.worldY1 = ahead.worldY2 = -30; // the focus, and a point just ahead of it
    ahead.worldZ2 = 10;
    behindEye.worldZ1 = behindEye.worldZ2 = -400;
    behindEye.screenX1 = 5;
    behindEye.screenY2 = 6;
    transformList(world, 7);

    // The focus lands on the centre up to float noise, which truncation may take a pixel down.
    ASSERT_TRUE(ahead.onScreen);
    EXPECT_NEAR(ahead.screenX1, 427, 1);
    EXPECT_NEAR(ahead.screenX2, 427, 1);
    EXPECT_NEAR(std::max(ahead.screenY1, ahead.screenY2), 410, 1);
    EXPECT_LT(std::min(ahead.screenY1, ahead.screenY2), 409);
    EXPECT_LT(ahead.viewZ1, -349);
    EXPECT_FALSE(behindEye.onScreen);
    EXPECT_GT(behindEye.viewZ1, -1);
    EXPECT_EQ(behindEye.screenX1, 5);
    EXPECT_EQ(behindEye.screenY2, 6);
}

TEST_F(Frame, StoresTheCameraPointsOfBothEndsOfEverySegment)
{
    drawFrame(world, canvas, situation);
    for (int list : {aircraftList, gridList, towerList}) {
        transformList(world, list);
        for (const Segment* s = world.segmentLists[list].head; s != nullptr; s = s->next) {
            const ViewPoint start
                = worldToView(world.currentCamera, world.cameraTrig, s->worldX1, s->worldY1, s->worldZ1);
            const ViewPoint end
                = worldToView(world.currentCamera, world.cameraTrig, s->worldX2, s->worldY2, s->worldZ2);
            ASSERT_EQ(s->viewX1, start.vx) << "list " << list;
            ASSERT_EQ(s->viewY1, start.vy) << "list " << list;
            ASSERT_EQ(s->viewZ1, start.vz) << "list " << list;
            ASSERT_EQ(s->viewX2, end.vx) << "list " << list;
            ASSERT_EQ(s->viewY2, end.vy) << "list " << list;
            ASSERT_EQ(s->viewZ2, end.vz) << "list " << list;
        }
    }
}

// A trail wandering about the aircraft, in front of the eye and behind it and across every edge,
// with zero-length segments and long leaps here and there, longer than a block of points: drawn from its points
// it gives exactly the lines its segments give, in order, between a solid pen set before and
// after; cleared, only the pen.
TEST_F(Frame, TrailDrawsTheLinesOfItsSegments)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> step(-40, 40);
    TrailPoints& trail = world.segmentLists.trail();
    float x = situation.aircraftX;
    float z = situation.aircraftY;
    trail.start(x, z);
    for (int64_t i = 1; i < TrailPoints::blockPoints + 1000; ++i) {
        if (i % 37 == 0) { // a leap to anywhere about the aircraft, often right across the view
            x = situation.aircraftX + 20 * step(random);
            z = situation.aircraftY + 20 * step(random);
        } else if (i % 50 != 0) {
            x += step(random);
            z += step(random);
        }
        trail.extendTo(x, z);
    }
    copyTrailAsSegments(world.segmentLists);
    for (const ViewMode mode : {ViewMode::Spot, ViewMode::Cockpit, ViewMode::Navaid}) {
        SCOPED_TRACE(static_cast<int>(mode));
        situation.viewMode = mode;
        drawFrame(world, canvas, situation);
        canvas.clear();
        drawTrail(world, canvas);
        transformList(world, trailCopy);
        const int64_t shown = onScreenCount(trailCopy);
        EXPECT_GT(shown, 100);
        EXPECT_LT(shown, trail.segmentCount());
        EXPECT_EQ(canvas.lines(), expectedLines(world, trailCopy));
        ASSERT_GE(canvas.calls().size(), 2u);
        for (const CanvasCall& call : {canvas.calls().front(), canvas.calls().back()}) {
            EXPECT_EQ(call.op, CanvasOp::SetPenStyle);
            EXPECT_EQ(call.ints, std::vector<int>{static_cast<int>(PenStyle::Solid)});
        }
    }

    trail.clear();
    canvas.clear();
    drawTrail(world, canvas);
    ASSERT_EQ(canvas.calls().size(), 1u);
    EXPECT_EQ(canvas.calls()[0].op, CanvasOp::SetPenStyle);
}

// World point whose camera point is about (vx, vy, vz): the transform undone in double, roll 0.
struct WorldPoint {
    float x = 0, y = 0, z = 0;
};

WorldPoint worldPointAt(const WorldView& world, double vx, double vy, double vz)
{
    const CameraState& camera = world.currentCamera;
    const CameraTrig& trig = world.cameraTrig;
    const double b = trig.cosPitch * vz + trig.sinPitch * vy;
    const double dy = trig.cosPitch * vy - trig.sinPitch * vz;
    const double dx = trig.cosYaw * vx + trig.sinYaw * b;
    const double dz = -trig.sinYaw * vx + trig.cosYaw * b;
    return {static_cast<float>(dx + camera.focusX - camera.eyeToFocusX),
            static_cast<float>(dy + camera.focusY - camera.eyeToFocusY),
            static_cast<float>(dz + camera.focusZ - camera.eyeToFocusZ)};
}

// Segments whose ends both lie a hair either side of one edge of the view, at every depth, in
// front of and behind the near plane: the frame must keep exactly the segments, and write exactly
// the screen fields, that the two clip stages give on their own.
TEST_F(Frame, SkipsOnlySegmentsTheClipWouldRejectAndKeepsTheExactFields)
{
    situation.heading = 37;
    drawFrame(world, canvas, situation);
    const CameraState& camera = world.currentCamera;
    const float offsets[] = {-40, -3, -2.01f, -2, -1.99f, -1, -1e-2f, -1e-4f, -1e-6f, 0, 1e-6f, 1e-4f, 1, 2, 3};
    const float depths[] = {-0.5f, -1, -1.0001f, -1.5f, -7, -350, -4000, -3e5f};
    struct Edge {
        float x, y;   // a point on the edge, pixels
        float dx, dy; // outward, and along the edge
    };
    const ClipRectangle& clip = world.clip;
    const Edge edges[] = {{static_cast<float>(clip.clipLeft), 200, -1, 0},
                          {static_cast<float>(clip.clipRight), 200, 1, 0},
                          {400, static_cast<float>(clip.clipTop), 0, -1},
                          {400, static_cast<float>(clip.clipBottom), 0, 1}};
    const auto cameraPointOnScreen = [&](float sx, float sy, float vz) {
        return std::array<double, 3>{(sx - camera.screenCentreX) * double{vz} / focalFactor,
                                     (sy - camera.screenCentreY) * double{vz} / focalFactor, vz};
    };
    std::vector<std::array<WorldPoint, 2>> ends;
    for (const Edge& edge : edges)
        for (float offset1 : offsets)
            for (float offset2 : offsets)
                for (float depth1 : depths)
                    for (float depth2 : {depths[1], depths[3], depths[5], depths[7]}) {
                        const auto along = static_cast<float>(ends.size() % 7) * 20 - 60;
                        const auto p1 = cameraPointOnScreen(edge.x + edge.dx * offset1 + edge.dy * along,
                                                            edge.y + edge.dy * offset1 + edge.dx * along, depth1);
                        const auto p2 = cameraPointOnScreen(edge.x + edge.dx * offset2 - edge.dy * along,
                                                            edge.y + edge.dy * offset2 - edge.dx * along, depth2);
                        ends.push_back(
                            {worldPointAt(world, p1[0], p1[1], p1[2]), worldPointAt(world, p2[0], p2[1], p2[2])});
                    }
    constexpr int list = 7;
    world.segmentLists.createList(list, static_cast<int>(ends.size()));
    Segment* s = world.segmentLists[list].head;
    for (const auto& [a, b] : ends) {
        s->worldX1 = a.x;
        s->worldY1 = a.y;
        s->worldZ1 = a.z;
        s->worldX2 = b.x;
        s->worldY2 = b.y;
        s->worldZ2 = b.z;
        s->screenX1 = -7;
        s = s->next;
    }
    transformList(world, list);

    int kept = 0;
    int rejected = 0;
    for (s = world.segmentLists[list].head; s != nullptr; s = s->next) {
        const ViewPoint start{s->viewX1, s->viewY1, s->viewZ1};
        const ViewPoint end{s->viewX2, s->viewY2, s->viewZ2};
        ScreenSegment screen;
        const bool onScreen = nearClipAndProject(camera, start, end, screen) && clipToScreen(world.clip, screen);
        ASSERT_EQ(s->onScreen, onScreen) << "world (" << s->worldX1 << ", " << s->worldY1 << ", " << s->worldZ1 << ")-("
                                         << s->worldX2 << ", " << s->worldY2 << ", " << s->worldZ2 << ")";
        if (onScreen) {
            ++kept;
            ASSERT_EQ(s->screenX1, static_cast<int16_t>(screen.sx1));
            ASSERT_EQ(s->screenY1, static_cast<int16_t>(screen.sy1));
            ASSERT_EQ(s->screenX2, static_cast<int16_t>(screen.sx2));
            ASSERT_EQ(s->screenY2, static_cast<int16_t>(screen.sy2));
        } else {
            ++rejected;
            ASSERT_EQ(s->screenX1, -7);
        }
    }
    EXPECT_GT(kept, 1000);
    EXPECT_GT(rejected, 1000);
}

// A real image: in Spot mode over station 1 the focus is the tower's apex, so the four edges meet
// at the screen centre (427, 410); lineTo leaves the apex pixel itself out.
TEST(RenderedFrame, TowerApexOverTheFocusMeetsAtTheScreenCentre)
{
    WorldView world;
    Bitmap bitmap(worldImageWidth, worldImageHeight);
    initCamera(world);
    setClipRectangle(world);
    buildScene(world);
    FrameSituation situation = startSituation;
    situation.tiltOverStation = false;
    situation.aircraftX = 150;
    situation.aircraftY = 150;
    situation.heading = 30;
    drawFrame(world, bitmap.canvas(), situation);

    const QImage& image = bitmap.image();
    auto rgb = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(0, 0), 0u);
    EXPECT_EQ(rgb(853, 0), 0u);
    int white = 0;
    int red = 0;
    for (int y = 408; y <= 412; ++y)
        for (int x = 425; x <= 429; ++x) {
            white += rgb(x, y) == 0xFFFFFFu ? 1 : 0;
            red += rgb(x, y) == 0xFF0000u ? 1 : 0;
        }
    EXPECT_GE(white, 2);
    EXPECT_GE(red, 2);
}

} // namespace
