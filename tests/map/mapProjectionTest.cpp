// Where the map puts the world: north up, west (+x) to the left, and how the wheel, a drag and
// "Fit" move that.
#include <gtest/gtest.h>

#include <cmath>

#include "mapViewport.h"

namespace {

TEST(MapProjection, WorldPointsFallOnTheirPixelsNorthUpWestLeft)
{
    struct Case {
        const char* name;
        WorldPoint centre;
        float pixelsPerUnit;
        int width, height;
        WorldPoint world;
        PathPoint pixel;
    };
    // The pixel is half the image plus (centre - world) times the scale, rounded down, on both
    // axes. For the panned map, 150 + (1000 - 1100) * 0.5 = 100 and 100 + (-300 + 200) * 0.5 = 50.
    // Just short of an edge, 5 - 0.01 = 4.99 gives 4, not 5. Three thousand million pixels do not
    // fit an int, so the last case expects a limit of 2 to the power 30 either way.
    const Case cases[] = {
        {"the centre", {250, 250}, 0.25f, 480, 480, {250, 250}, {240, 240}},
        {"40 units west is left", {250, 250}, 0.25f, 480, 480, {290, 250}, {230, 240}},
        {"40 units east is right", {250, 250}, 0.25f, 480, 480, {210, 250}, {250, 240}},
        {"40 units north is up", {250, 250}, 0.25f, 480, 480, {250, 290}, {240, 230}},
        {"zoomed in on the origin", {0, 0}, 2, 480, 480, {-10, -10}, {260, 260}},
        {"a wide map, panned", {1000, -300}, 0.5f, 300, 200, {1100, -200}, {100, 50}},
        {"just short of a pixel edge", {0, 0}, 1, 10, 10, {0.01f, 0}, {4, 5}},
        {"far beyond the image", {0, 0}, 1, 480, 480, {-3e9f, 3e9f}, {1 << 30, -(1 << 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapProjection projection{c.centre, c.pixelsPerUnit, c.width, c.height};
        EXPECT_EQ(projection.pixelOf(c.world), c.pixel);
        // The far case is left out, since a pixel held at the limit no longer leads back to its
        // world point.
        if (std::abs(c.pixel.x) < 100000) {
            // The middle of that pixel is a world point that falls in it again.
            const WorldPoint back = projection.worldAt(c.pixel.x + 0.5f, c.pixel.y + 0.5f);
            EXPECT_EQ(projection.pixelOf(back), c.pixel);
            // A point may lie up to half a pixel from its pixel's middle, which is 2 units at 0.25
            // pixels per unit. The small extra allows for float rounding.
            EXPECT_NEAR(back.x, c.world.x, 0.5f / c.pixelsPerUnit + 1e-3f);
            EXPECT_NEAR(back.y, c.world.y, 0.5f / c.pixelsPerUnit + 1e-3f);
        }
    }
}

TEST(MapProjection, DevicePixelsScaleTheMapNotWhatItShows)
{
    MapViewport viewport;
    viewport.resize(400, 300);
    viewport.centreOn({100, 200});
    // Both projections come from the same viewport, so they differ in device pixels alone. Half
    // the width and the offset from the centre both double, and so does each coordinate.
    const MapProjection one = viewport.projection(1);
    const MapProjection two = viewport.projection(2);
    EXPECT_EQ(two.width, 800);
    EXPECT_EQ(two.height, 600);
    EXPECT_FLOAT_EQ(two.pixelsPerUnit, 2 * one.pixelsPerUnit);
    EXPECT_FLOAT_EQ(two.pixelX(37), 2 * one.pixelX(37));
    EXPECT_FLOAT_EQ(two.pixelY(-50), 2 * one.pixelY(-50));
}

struct Viewport : testing::Test {
    MapViewport viewport;
    // The furthest the wheel may zoom out, passed to zoomAbout by the tests.
    WorldBounds widest = groundGridBounds();
    // World units across the shorter side at the closest zoom: with 360 pixels that is 360 / 40 =
    // 9 pixels per unit.
    float closestAcross = 40;

    Viewport()
    {
        // The size comes before fit, because the scale that shows the bounds whole depends on it.
        // Each test then starts from the whole grid.
        viewport.resize(480, 360);
        viewport.fit(widest);
    }
};

TEST_F(Viewport, FitShowsTheBoundsWholeAboutTheirMiddle)
{
    // Bounds grow from nothing by including points. These two span 3100 by 700 units about (850,
    // 550), much wider than the 480 by 360 map, so the width decides the scale.
    WorldBounds bounds;
    bounds.include({-700, 200});
    bounds.include({2400, 900});
    viewport.fit(bounds);
    const MapProjection projection = viewport.projection(1);
    for (const WorldPoint corner : {WorldPoint{-700, 200}, WorldPoint{2400, 900}, WorldPoint{-700, 900}}) {
        const PathPoint pixel = projection.pixelOf(corner);
        EXPECT_GT(pixel.x, 0);
        EXPECT_LT(pixel.x, 480);
        EXPECT_GT(pixel.y, 0);
        EXPECT_LT(pixel.y, 360);
    }
    EXPECT_FLOAT_EQ(viewport.centre().x, 850);
    EXPECT_FLOAT_EQ(viewport.centre().y, 550);
    // The wider side fills the map but for its margin.
    EXPECT_GT(3100 * viewport.pixelsPerUnit(), 0.85f * 480);
}

TEST_F(Viewport, TheWheelZoomsAboutThePointer)
{
    for (const float factor : {1.25f, 2.0f, 0.8f}) {
        for (const auto& [x, y] : {std::pair{10.0f, 20.0f}, std::pair{240.0f, 180.0f}, std::pair{470.0f, 300.0f}}) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << " at " << x << ", " << y);
            viewport.fit(widest);
            // Without this the factor 0.8 would start at the widest zoom and be stopped there.
            // From 1.5 times that scale it ends at 1.2 times, so the full factor can be expected.
            viewport.zoomAbout(240, 180, 1.5f, widest, closestAcross); // in from the widest first
            // The world point under the pointer has to be the same after the zoom, whether the
            // pointer is near a corner or at the middle.
            const WorldPoint before = viewport.worldAt(x, y);
            const float scale = viewport.pixelsPerUnit();
            viewport.zoomAbout(x, y, factor, widest, closestAcross);
            EXPECT_FLOAT_EQ(viewport.pixelsPerUnit(), scale * factor);
            const WorldPoint after = viewport.worldAt(x, y);
            EXPECT_NEAR(after.x, before.x, 0.01f);
            EXPECT_NEAR(after.y, before.y, 0.01f);
        }
    }
}

TEST_F(Viewport, TheWheelStopsAtTheWholeGridAndAtAQuarterMileAcross)
{
    const float widestScale = viewport.pixelsPerUnit();
    // The fixture has already fitted the grid, so these notches outward must change nothing.
    for (int notch = 0; notch < 10; ++notch)
        viewport.zoomAbout(100, 100, 0.8f, widest, closestAcross);
    EXPECT_FLOAT_EQ(viewport.pixelsPerUnit(), widestScale);
    // A hundred notches would multiply the scale by far more than the range allows, so the limit
    // is certain to be reached.
    for (int notch = 0; notch < 100; ++notch)
        viewport.zoomAbout(100, 100, 1.25f, widest, closestAcross);
    EXPECT_FLOAT_EQ(viewport.pixelsPerUnit(), 360 / closestAcross); // the shorter side
    // Shown wider than the grid (after fitting a long trail), the wheel may only come in.
    WorldBounds far = widest;
    far.include({20000, 20000});
    viewport.fit(far);
    const float farScale = viewport.pixelsPerUnit();
    // Already past the outer limit, the scale must stay as it is rather than jump in to the grid's
    // own scale. The next notch inward then takes its full factor from there.
    viewport.zoomAbout(100, 100, 0.8f, widest, closestAcross);
    EXPECT_FLOAT_EQ(viewport.pixelsPerUnit(), farScale);
    viewport.zoomAbout(100, 100, 1.25f, widest, closestAcross);
    EXPECT_FLOAT_EQ(viewport.pixelsPerUnit(), farScale * 1.25f);
}

TEST_F(Viewport, TheWorldMovesWithTheDraggingPointer)
{
    const WorldPoint grabbed = viewport.worldAt(100, 100);
    viewport.panBy(37, -12);
    // The pointer went from (100, 100) by (37, -12) to (137, 88), and the world point grabbed at
    // the start must now be under it.
    const WorldPoint now = viewport.worldAt(137, 88);
    EXPECT_NEAR(now.x, grabbed.x, 0.01f);
    EXPECT_NEAR(now.y, grabbed.y, 0.01f);
}

} // namespace
