/*
 * Checks the line segments that buildScene and the single-list builders leave in a WorldView. The
 * fixture builds a full scene before a test body runs; the body then inspects it, or calls a
 * builder again and inspects the replacement. The aircraft symbol takes its heading from
 * currentCamera.viewYaw, which is set before the call, while the rose and omni line receive a
 * centre and a base angle. The expected directions share one convention: 0 degrees points to +z
 * and 90 degrees to -x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "angles.h"
#include "worldView.h"

namespace {

constexpr float worldTolerance = 0.001f; // world units; sinDeg(180) is not exactly 0

// Returns the nodes in link order, or an empty vector for an empty list. It holds pointers to the
// world's own nodes, not copies, so gather it again after a rebuild.
std::vector<const Segment*> segmentsOf(const WorldView& world, int list)
{
    std::vector<const Segment*> segments;
    for (const Segment* s = world.segmentLists[list].head; s != nullptr; s = s->next)
        segments.push_back(s);
    return segments;
}

// gtest constructs a new fixture for each test, so a changed yaw or rebuilt list does not carry
// over.
struct SceneFixture : testing::Test {
    WorldView world;

    SceneFixture() { buildScene(world); }
};

using Scene = SceneFixture;

TEST_F(Scene, BuildsEveryListWithItsStyleColourAndVisibility)
{
    struct Case {
        const char* name;
        int list;
        int64_t segments;
        bool visible;
        LineStyle lineStyle;
        Color colour;
    };
    // The trail and lists 7 and 10 are expected empty, so their clBlack is not compared: there is
    // no head to read.
    const Case cases[] = {
        {"aircraft", aircraftList, 15, true, LineStyle::Solid, clWhite},
        {"omni display", omniDisplayList, 1, false, LineStyle::Dotted, clRed},
        {"trail", trailList, 0, false, LineStyle::Solid, clBlack},
        {"compass rose", compassRoseList, 36, false, LineStyle::Solid, clBlue},
        {"grid", gridList, 32, true, LineStyle::Solid, clGrey},
        {"towers", towerList, 8, true, LineStyle::Solid, clWhite},
        {"list 7", 7, 0, false, LineStyle::Solid, clBlack},
        {"list 10", 10, 0, false, LineStyle::Solid, clBlack},
    };
    for (const Case& c : cases) {
        const SegmentList& list = world.segmentLists[c.list];
        EXPECT_EQ(world.segmentLists.nodeCount(c.list), c.segments) << c.name;
        EXPECT_EQ(list.visible, c.visible) << c.name;
        EXPECT_EQ(list.lineStyle, c.lineStyle) << c.name;
        if (list.head != nullptr) {
            EXPECT_EQ(list.head->colour, c.colour) << c.name;
            EXPECT_FALSE(list.head->onScreen) << c.name;
        }
    }
    // The hidden lists were cleared while shown: their nodes are zeroed and coloured.
    for (const Segment* s : segmentsOf(world, compassRoseList)) {
        EXPECT_EQ(s->colour, clBlue);
        EXPECT_EQ(s->worldX2, 0);
    }
}

TEST_F(Scene, GridCoversMinusFiveHundredToOneThousandInHundreds)
{
    const auto grid = segmentsOf(world, gridList);
    ASSERT_EQ(grid.size(), 32u);
    // The first 16 segments hold x fixed and the next 16 hold z fixed, so i and 16 + i pair up at
    // one offset. i = 15 gives -500 + 1500 = 1000, exact in float, so plain equality works.
    for (int i = 0; i < 16; ++i) {
        const Segment& alongZ = *grid[static_cast<size_t>(i)];
        const Segment& alongX = *grid[static_cast<size_t>(16 + i)];
        const float at = -500.0f + 100.0f * i;
        EXPECT_EQ(alongZ.worldX1, at);
        EXPECT_EQ(alongZ.worldX2, at);
        EXPECT_EQ(alongZ.worldZ1, -500);
        EXPECT_EQ(alongZ.worldZ2, 1000);
        EXPECT_EQ(alongX.worldZ1, at);
        EXPECT_EQ(alongX.worldZ2, at);
        EXPECT_EQ(alongX.worldX1, -500);
        EXPECT_EQ(alongX.worldX2, 1000);
        EXPECT_EQ(alongZ.worldY1 + alongZ.worldY2 + alongX.worldY1 + alongX.worldY2, 0);
    }
}

TEST_F(Scene, TowersRiseToApexesOverStationsOneAndTwo)
{
    const auto towers = segmentsOf(world, towerList);
    ASSERT_EQ(towers.size(), 8u);
    for (size_t k = 0; k < towers.size(); ++k) {
        const Segment& edge = *towers[k];
        // Edges 0 to 3 belong to the tower at (150, 150), 4 to 7 to the one at (450, 450). An edge
        // runs from a ground corner, 5 units off in x and z, to the apex at y -30.
        const float centre = k < 4 ? 150.0f : 450.0f;
        EXPECT_EQ(edge.worldY1, 0);
        EXPECT_EQ(edge.worldX2, centre);
        EXPECT_EQ(edge.worldY2, -30);
        EXPECT_EQ(edge.worldZ2, centre);
        EXPECT_EQ(std::abs(edge.worldX1 - centre), 5);
        EXPECT_EQ(std::abs(edge.worldZ1 - centre), 5);
        EXPECT_EQ(edge.colour, k % 2 == 0 ? clWhite : clRed);
    }
}

TEST_F(Scene, RebuildingLeavesNoNodesBehind)
{
    // The fixture has already built once, so a builder that appended without clearing would give
    // 64 and 30 here.
    buildScene(world);
    EXPECT_EQ(world.segmentLists.nodeCount(gridList), 32);
    EXPECT_EQ(world.segmentLists.nodeCount(aircraftList), 15);
}

TEST_F(Scene, AircraftNosePointsAlongTheHeading)
{
    struct Case {
        float heading;
        float noseX, noseZ;
    };
    const Case cases[] = {{0, 0, 23.2f}, {90, -23.2f, 0}, {180, 0, -23.2f}, {270, 23.2f, 0}, {360, 0, 23.2f}};
    for (const Case& c : cases) {
        world.currentCamera.viewYaw = c.heading;
        buildAircraftSymbol(world, 0, 0);
        const auto symbol = segmentsOf(world, aircraftList);
        EXPECT_NEAR(symbol.front()->worldX1, c.noseX, worldTolerance) << c.heading;
        EXPECT_NEAR(symbol.front()->worldZ1, c.noseZ, worldTolerance) << c.heading;
        EXPECT_NEAR(symbol.back()->worldX2, c.noseX, worldTolerance) << c.heading;
        EXPECT_NEAR(symbol.back()->worldZ2, c.noseZ, worldTolerance) << c.heading;
        // Starts at 1 so that k - 1 stays in range; the nose checks above cover where the last
        // segment meets the first.
        for (size_t k = 1; k < symbol.size(); ++k)
            EXPECT_EQ(symbol[k]->worldX1, symbol[k - 1]->worldX2) << "closed outline, " << c.heading;
    }
    world.currentCamera.viewYaw = 0;
    buildAircraftSymbol(world, 80, 900);
    // Point 2 is 351 degrees round, radius 30: to the right of the nose, looking north.
    const Segment& first = *world.segmentLists[aircraftList].head;
    EXPECT_NEAR(first.worldX1, 80, worldTolerance);
    EXPECT_NEAR(first.worldZ1, 923.2f, worldTolerance);
    // sin 351 is about -0.156 and cos 351 about 0.988, so the expected point is near (78.12,
    // 911.85).
    EXPECT_NEAR(first.worldX2, 80 + sinDeg(351) * 12, worldTolerance);
    EXPECT_LT(first.worldX2, 80);
    EXPECT_NEAR(first.worldZ2, 900 + cosDeg(351) * 12, worldTolerance);
}

TEST_F(Scene, RoseAndOmniLinePointAlongTheCourse)
{
    struct Case {
        float course;
        float dirX, dirZ; // unit ground direction of the course
    };
    const Case cases[] = {{0, 0, 1}, {90, -1, 0}, {180, 0, -1}, {360, 0, 1}};
    for (const Case& c : cases) {
        // The base angle runs opposite to the course: course 90 gives 270, whose sine -1 and
        // cosine 0 form the direction (-1, 0).
        const float base = 360 - c.course;
        buildCompassRose(world, 150, 150, base);
        buildOmniDisplay(world, 150, 150, base);
        const Segment& radial0 = *world.segmentLists[compassRoseList].head;
        EXPECT_NEAR(radial0.worldX1, 150 + 25 * c.dirX, worldTolerance) << c.course;
        EXPECT_NEAR(radial0.worldZ1, 150 + 25 * c.dirZ, worldTolerance) << c.course;
        // Adjacent floats near 10000 are about 0.001 apart, so the far ends need more room than
        // worldTolerance.
        EXPECT_NEAR(radial0.worldX2, 150 + 10000 * c.dirX, 0.01f) << c.course;
        EXPECT_NEAR(radial0.worldZ2, 150 + 10000 * c.dirZ, 0.01f) << c.course;
        const Segment& omni = *world.segmentLists[omniDisplayList].head;
        // The radial starts 25 units out, but this line passes through the centre, from 10000
        // units behind to 10000 ahead.
        EXPECT_NEAR(omni.worldX1, 150 - 10000 * c.dirX, 0.01f) << c.course;
        EXPECT_NEAR(omni.worldZ1, 150 - 10000 * c.dirZ, 0.01f) << c.course;
        EXPECT_NEAR(omni.worldX2, 150 + 10000 * c.dirX, 0.01f) << c.course;
        EXPECT_NEAR(omni.worldZ2, 150 + 10000 * c.dirZ, 0.01f) << c.course;
    }
    // Radials 10 degrees apart, growing to the left of the course: radial 9 of course 0 points west.
    const auto rose = segmentsOf(world, compassRoseList);
    // The loop's last case, course 360, left a rose with base 0. Radial 9 lies at 90 degrees, so
    // its inner end has x = 150 + 25 = 175.
    EXPECT_NEAR(rose[9]->worldX1, 175, worldTolerance);
    EXPECT_NEAR(rose[9]->worldZ1, 150, worldTolerance);
}

} // namespace
