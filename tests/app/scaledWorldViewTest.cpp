// The main window on a display of two device pixels to a window pixel, as at 200 % scaling.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "bitmap.h"
#include "simulationView.h"
#include "trainerFixture.h"

namespace {

// Before the application starts, which reads it once.
const bool scaledDisplay = qputenv("QT_SCALE_FACTOR", "2");

struct ScaledWorldView : TrainerFixture {
    ImageView* image() const { return control<ImageView>("worldImage"); }

    // The frame the world view's own steps draw for the window's situation and screen centre.
    QImage frameAtRatioTwo() const
    {
        WorldView expected;
        initCamera(expected);
        setClipRectangle(expected);
        buildScene(expected);
        setPixelRatio(expected, 2);
        expected.requestedCamera.screenCentreX = world().requestedCamera.screenCentreX;
        expected.requestedCamera.screenCentreY = world().requestedCamera.screenCentreY;
        Bitmap bitmap(deviceImageWidth(expected), deviceImageHeight(expected));
        drawFrame(expected, bitmap.canvas(), frameSituation(state()));
        return bitmap.image().copy();
    }
};

} // namespace

TEST_F(ScaledWorldView, DrawnAtDevicePixelsAndShownOneToOne)
{
    ASSERT_TRUE(scaledDisplay);
    ASSERT_EQ(image()->devicePixelRatioF(), 2);
    tick();
    EXPECT_EQ(image()->size(), QSize(854, 460));
    const QImage shown = image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = frameAtRatioTwo();
    ASSERT_EQ(shown.size(), QSize(1708, 920));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// The mouse comes in window pixels: a drag moves the aircraft as far as at one device pixel a pixel.
TEST_F(ScaledWorldView, DragMovesTheAircraftAsAtRatioOne)
{
    tick();
    state().heading = 0;
    state().aircraftX = 0;
    state().aircraftY = 0;
    QTest::mousePress(image(), Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(image(), {110, 104});
    QTest::mouseRelease(image(), Qt::LeftButton, {}, {110, 104});
    EXPECT_NEAR(state().aircraftX, 20, 1e-3);
    EXPECT_NEAR(state().aircraftY, 14, 1e-3);
}
