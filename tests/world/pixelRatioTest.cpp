#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>

#include "bitmap.h"
#include "recordingCanvas.h"
#include "worldView.h"

namespace {

// Heading 37 near station 2 with the trail, the rose and the omni display shown, so every list
// has segments on the screen and some crossing each edge.
struct ScaledScene {
    WorldView world;
    FrameSituation situation{.heading = 37,
                             .aircraftX = 380,
                             .aircraftY = 260,
                             .stationX = 450,
                             .stationY = 450,
                             .stationDistance = 202,
                             .obsCourse = 75};

    explicit ScaledScene(float ratio)
    {
        initCamera(world);
        setClipRectangle(world);
        buildScene(world);
        setPixelRatio(world, ratio);
        world.segmentLists[compassRoseList].visible = true;
        world.segmentLists[omniDisplayList].visible = true;
        TrailPoints& trail = world.segmentLists.trail();
        trail.start(situation.aircraftX, situation.aircraftY);
        for (const TrailPoint point :
             {TrailPoint{300, 100}, TrailPoint{-200, -50}, TrailPoint{-900, 400}, TrailPoint{-40, 2000}})
            trail.extendTo(point.x, point.z);
    }

    // Solid lines only: a dotted pen's dots are device pixels long at any ratio.
    QImage renderedSolid()
    {
        world.segmentLists[omniDisplayList].visible = false;
        Bitmap bitmap(deviceImageWidth(world), deviceImageHeight(world));
        drawFrame(world, bitmap.canvas(), situation);
        return bitmap.image().copy();
    }
};

bool lit(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0; }

int64_t litPixels(const QImage& image)
{
    int64_t count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += lit(image, x, y) ? 1 : 0;
    return count;
}

// Whether `image` has a lit pixel within one of (x, y) counted in its own pixels.
bool litNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && lit(image, x + dx, y + dy))
                return true;
    return false;
}

// The lit pixels of `fine` that lie farther than a pixel from every lit pixel of `coarse`, whose
// pixels are `ratio` of `fine`'s each way. The last row and column are left out: the fine line
// reaches into them where the coarse line's pixels lie just outside its image.
int64_t strayPixels(const QImage& fine, const QImage& coarse, int ratio)
{
    int64_t stray = 0;
    for (int y = 0; y < fine.height() - ratio; ++y)
        for (int x = 0; x < fine.width() - ratio; ++x)
            if (lit(fine, x, y) && !litNear(coarse, x / ratio, y / ratio))
                ++stray;
    return stray;
}

// The lit pixels of `coarse` with no lit pixel of `fine` within a pixel of their block.
int64_t uncoveredPixels(const QImage& coarse, const QImage& fine, int ratio)
{
    int64_t uncovered = 0;
    for (int y = 0; y < coarse.height(); ++y)
        for (int x = 0; x < coarse.width(); ++x)
            if (lit(coarse, x, y) && !litNear(fine, ratio * x, ratio * y)
                && !litNear(fine, ratio * x + ratio - 1, ratio * y + ratio - 1))
                ++uncovered;
    return uncovered;
}

} // namespace

TEST(PixelRatio, ImageClipAndCameraGrowWithTheRatio)
{
    struct Case {
        float ratio;
        int width, height, edge;
    };
    const Case cases[] = {{1, 854, 460, 1}, {1.25f, 1068, 575, 1}, {1.5f, 1281, 690, 2}, {2, 1708, 920, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        ScaledScene scene(c.ratio);
        const WorldView& world = scene.world;
        EXPECT_EQ(deviceImageWidth(world), c.width);
        EXPECT_EQ(deviceImageHeight(world), c.height);
        EXPECT_EQ(world.clip.clipLeft, c.edge);
        EXPECT_EQ(world.clip.clipTop, c.edge);
        EXPECT_EQ(world.clip.clipRight, c.width);
        EXPECT_EQ(world.clip.clipBottom, c.height);

        RecordingCanvas canvas;
        drawFrame(scene.world, canvas, scene.situation);
        ASSERT_GE(canvas.calls().size(), 2u);
        EXPECT_EQ(canvas.calls()[1].ints, (std::vector<int>{0, 0, c.width, c.height}));
        // The controls' camera stays in window pixels.
        EXPECT_EQ(world.requestedCamera.screenCentreX, 427);
        EXPECT_EQ(world.requestedCamera.projectionScale, focalFactor);
        EXPECT_EQ(world.currentCamera.screenCentreX, 427 * c.ratio);
        EXPECT_EQ(world.currentCamera.screenCentreY, 410 * c.ratio);
        EXPECT_EQ(world.currentCamera.projectionScale, focalFactor * c.ratio);
        EXPECT_EQ(world.currentCamera.viewPitch, scene.world.requestedCamera.viewPitch);
    }
}

// Doubling is exact in floats, so at ratio 2 every cut and projected end is exactly twice the one
// at 1: the same segments show, each end on twice its pixel or the next one.
TEST(PixelRatio, AtTwoEverySegmentEndsOnTwiceItsPixel)
{
    ScaledScene single(1);
    ScaledScene doubled(2);
    RecordingCanvas canvas;
    drawFrame(single.world, canvas, single.situation);
    drawFrame(doubled.world, canvas, doubled.situation);
    const auto expectTwice = [](int once, int twice) {
        EXPECT_TRUE(twice == 2 * once || twice == 2 * once + 1) << once << " became " << twice;
    };
    for (int list : {gridList, towerList, compassRoseList, omniDisplayList, aircraftList}) {
        SCOPED_TRACE(list);
        int shown = 0;
        const Segment* s = single.world.segmentLists[list].head;
        const Segment* d = doubled.world.segmentLists[list].head;
        for (; s != nullptr && d != nullptr; s = s->next, d = d->next) {
            ASSERT_EQ(d->onScreen, s->onScreen);
            if (!s->onScreen)
                continue;
            ++shown;
            const int16_t ends[][2] = {{s->screenX1, d->screenX1},
                                       {s->screenY1, d->screenY1},
                                       {s->screenX2, d->screenX2},
                                       {s->screenY2, d->screenY2}};
            for (const auto& [once, twice] : ends)
                expectTwice(once, twice);
        }
        EXPECT_EQ(s, d);
        EXPECT_GT(shown, 0);
    }

    // The trail keeps no screen points: its lines are compared as drawn.
    RecordingCanvas singleTrail;
    RecordingCanvas doubledTrail;
    drawTrail(single.world, singleTrail);
    drawTrail(doubled.world, doubledTrail);
    const auto onceLines = singleTrail.lines();
    const auto twiceLines = doubledTrail.lines();
    ASSERT_EQ(twiceLines.size(), onceLines.size());
    EXPECT_GT(onceLines.size(), 0u);
    for (size_t k = 0; k < onceLines.size(); ++k)
        for (const auto& [once, twice] :
             {std::pair{onceLines[k].from, twiceLines[k].from}, std::pair{onceLines[k].to, twiceLines[k].to}}) {
            expectTwice(once.x, twice.x);
            expectTwice(once.y, twice.y);
        }
}

// Lines stay one device pixel wide: twice as long, so twice the pixels, where an enlarged image
// would have four times as many; and the picture has the 1× one's shape within a pixel.
TEST(PixelRatio, AtTwoLinesAreOneDevicePixelWideOnTheSameGeometry)
{
    const QImage single = ScaledScene(1).renderedSolid();
    const QImage doubled = ScaledScene(2).renderedSolid();
    ASSERT_EQ(doubled.size(), single.size() * 2);

    const double growth = static_cast<double>(litPixels(doubled)) / static_cast<double>(litPixels(single));
    EXPECT_GT(growth, 1.9);
    EXPECT_LT(growth, 2.1);
    EXPECT_EQ(strayPixels(doubled, single, 2), 0);
    EXPECT_EQ(uncoveredPixels(single, doubled, 2), 0);
}
