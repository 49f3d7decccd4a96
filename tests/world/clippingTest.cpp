/*
 * Checks the two stages that take a segment from camera space to the screen. nearClipAndProject
 * cuts it at the plane vz = -1 and projects what is left to pixels; clipToScreen then trims that
 * result to a rectangle. Both return false when nothing remains, so the second stage only makes
 * sense after the first succeeds. The early tests feed the stages separately with hand-worked
 * numbers, and the last one chains them over extreme floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "worldView.h"

namespace {

constexpr float exact = 1e-4f; // pixels: results that the worked examples give as whole numbers

// Sets the centre alone. The other camera fields keep their defaults, and the expected pixel
// values rest on those.
CameraState cameraAt(float centreX, float centreY)
{
    CameraState camera;
    camera.screenCentreX = centreX;
    camera.screenCentreY = centreY;
    return camera;
}

// Uses EXPECT, so one wrong coordinate doesn't hide the others; the name tells which table row
// failed.
void expectSegment(const ScreenSegment& got, const ScreenSegment& want, const char* name)
{
    EXPECT_NEAR(got.sx1, want.sx1, exact) << name;
    EXPECT_NEAR(got.sy1, want.sy1, exact) << name;
    EXPECT_NEAR(got.sx2, want.sx2, exact) << name;
    EXPECT_NEAR(got.sy2, want.sy2, exact) << name;
}

TEST(ClipRectangle, StartsAtOneAndEndsAtTheImageSize)
{
    WorldView world;
    setClipRectangle(world);
    EXPECT_EQ(world.clip.clipLeft, 1);
    EXPECT_EQ(world.clip.clipTop, 1);
    EXPECT_EQ(world.clip.clipRight, 854);
    EXPECT_EQ(world.clip.clipBottom, 460);
}

// A point counts as in front only when vz is below -1. For (1, 1, -2) to (3, 5, 0) the plane lies
// halfway, at (2, 3, -1), which projects to (-1240, -1860). The end in front comes out first, so
// swapping the inputs of that case gives the same result.
TEST(NearClip, DropsCutsAndProjects)
{
    struct Case {
        const char* name;
        ViewPoint start, end;
        bool onScreen;
        // Not read for a rejected row.
        ScreenSegment screen;
    };
    // Screen centre 0: each end projects to (-620 vx / |vz|, -620 vy / |vz|).
    const Case cases[] = {
        {"both in front", {1, 1, -2}, {-4, 2, -4}, true, {-310, -310, 620, -310}},
        {"end behind moves to the plane", {1, 1, -2}, {3, 5, 0}, true, {-310, -310, -1240, -1860}},
        {"start behind: ends exchanged", {3, 5, 0}, {1, 1, -2}, true, {-310, -310, -1240, -1860}},
        {"end exactly on the plane is behind", {1, 1, -2}, {3, 5, -1}, true, {-310, -310, -1860, -3100}},
        {"both on the plane", {1, 1, -1}, {3, 5, -1}, false, {}},
        {"both behind", {1, 1, 0}, {3, 5, 10}, false, {}},
        {"the same point behind", {1, 1, 5}, {1, 1, 5}, false, {}},
    };
    const CameraState camera = cameraAt(0, 0);
    for (const Case& c : cases) {
        // Sevens appear in no expected result, so finding them afterwards shows that a rejected
        // segment leaves the output unwritten.
        const ScreenSegment untouched{7, 7, 7, 7};
        ScreenSegment screen = untouched;
        EXPECT_EQ(nearClipAndProject(camera, c.start, c.end, screen), c.onScreen) << c.name;
        expectSegment(screen, c.onScreen ? c.screen : untouched, c.name);
    }
}

TEST(NearClip, AddsTheScreenCentre)
{
    ScreenSegment screen;
    // The second end gives -620 * -3.5 / 7 = 310 and -620 * 7 / 7 = -620 before the centre is
    // added. Its y of -210 lies above the image and is kept, because this stage doesn't trim to
    // the screen.
    ASSERT_TRUE(nearClipAndProject(cameraAt(427, 410), {0, 0, -350}, {-3.5f, 7, -7}, screen));
    expectSegment(screen, {427, 410, 427 + 310, 410 - 620}, "centre");
}

TEST(ScreenClip, CutsToTheRectangle)
{
    struct Case {
        const char* name;
        ScreenSegment in;
        bool onScreen;
        ScreenSegment out;
    };
    const ClipRectangle clip{1, 1, 640, 480};
    // The edges belong to the rectangle, and a vertical segment comes out with its upper end
    // first. Two rows cross an edge yet miss the view: (-10, 5) to (5, -10) cut at x = 1 starts at
    // y = -6, so both ends are then above. Likewise (630, 490) to (660, 470) cut at x = 640 ends
    // at y = 483.3, still below 480.
    const Case cases[] = {
        {"inside, unchanged", {10, 20, 300, 400}, true, {10, 20, 300, 400}},
        {"sorted by x", {300, 400, 10, 20}, true, {10, 20, 300, 400}},
        {"ends on the edges are not cut", {1, 1, 640, 480}, true, {1, 1, 640, 480}},
        {"across left and right", {0, 100, 700, 100}, true, {1, 100, 640, 100}},
        {"vertical, longer than the view", {100, 500, 100, 10}, true, {100, 10, 100, 480}},
        {"diagonal through two corners' edges", {-99, -99, 741, 741}, true, {1, 1, 480, 480}},
        {"cut at the left, then above", {-10, 5, 5, -10}, false, {}},
        {"cut at the right, then below", {630, 490, 660, 470}, false, {}},
        {"left of the view", {-5, 10, 0.5f, 300}, false, {}},
        {"right of the view", {641, 10, 900, 300}, false, {}},
        {"above the view", {10, 0.5f, 300, -40}, false, {}},
        {"below the view", {10, 481, 300, 900}, false, {}},
        {"a point inside", {50, 60, 50, 60}, true, {50, 60, 50, 60}},
    };
    for (const Case& c : cases) {
        ScreenSegment screen = c.in;
        ASSERT_EQ(clipToScreen(clip, screen), c.onScreen) << c.name;
        if (c.onScreen)
            expectSegment(screen, c.out, c.name);
    }
}

// Cutting the top after the left edge rounds the new x to 0.99997, which would truncate to a
// pixel left of the rectangle.
TEST(ScreenClip, RoundingNeverLeavesTheRectangle)
{
    const ClipRectangle clip{1, 1, 854, 460};
    ScreenSegment screen{1, 0.999999225f, 449, 417};
    ASSERT_TRUE(clipToScreen(clip, screen));
    // Compared exactly, since 0.99997 would pass the 1e-4 tolerance of expectSegment.
    EXPECT_EQ(screen.sx1, 1);
    EXPECT_EQ(screen.sy1, 1);
    EXPECT_EQ(screen.sx2, 449);
    EXPECT_EQ(screen.sy2, 417);
}

// Whatever the camera points are, a segment left on the screen has all four values inside the
// rectangle, so truncating them into 16 bits is defined.
TEST(Clipping, AnySegmentEndsInsideTheRectangleOrOffTheScreen)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    // Includes the neighbours of -1 on both sides of the near plane, and magnitudes whose products
    // overflow a float.
    const float values[] = {0,     1,      -1,    -1.0000001f, -0.9999999f, 0.5f, -2,  427,  1e6f, -1e6f,
                            1e20f, -1e20f, 1e36f, -1e36f,      big,         -big, inf, -inf, nan};
    const CameraState camera = cameraAt(427, 410);
    const ClipRectangle clip{1, 1, 854, 460};
    int drawn = 0;
    for (float a : values)
        for (float b : values)
            for (float z1 : values)
                for (float z2 : values) {
                    ScreenSegment screen;
                    const ViewPoint start{a, b, z1};
                    // Reuses a and b turned by a quarter, which gives the ends different
                    // directions while keeping to four loops, 19^4 = 130321 segments.
                    const ViewPoint end{b, -a, z2};
                    if (!nearClipAndProject(camera, start, end, screen) || !clipToScreen(clip, screen))
                        continue;
                    ++drawn;
                    for (float x : {screen.sx1, screen.sx2})
                        ASSERT_TRUE(x >= 1 && x <= 854) << a << ' ' << b << ' ' << z1 << ' ' << z2;
                    for (float y : {screen.sy1, screen.sy2})
                        ASSERT_TRUE(y >= 1 && y <= 460) << a << ' ' << b << ' ' << z1 << ' ' << z2;
                }
    // Guards against passing with no segment ever reaching the range checks.
    EXPECT_GT(drawn, 0);
}

} // namespace
