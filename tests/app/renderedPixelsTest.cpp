// The world view, the instruments and the map, rendered by the real windows, must match the
// committed reference images pixel for pixel: a change made for speed may not change a pixel.
// A mismatch or a missing reference writes the rendered image into the working directory as
// <name>.actual.png, to inspect and, when the change is meant, to copy into tests/data.
#include <QImage>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "mapView.h"
#include "mapWindow.h"
#include "trainerFixture.h"

namespace {

const std::filesystem::path referenceDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";

void expectSamePixels(const QImage& rendered, const std::string& name)
{
    const std::filesystem::path referencePath = referenceDir / (name + ".png");
    const QImage reference
        = QImage(QString::fromStdString(referencePath.string())).convertToFormat(QImage::Format_RGB32);
    const QImage actual = rendered.convertToFormat(QImage::Format_RGB32);

    int differing = 0;
    QPoint first;
    if (reference.size() == actual.size())
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (reference.pixel(x, y) != actual.pixel(x, y) && differing++ == 0)
                    first = {x, y};
    const bool same = !reference.isNull() && reference.size() == actual.size() && differing == 0;
    if (!same)
        actual.save(QString::fromStdString(name + ".actual.png"));
    EXPECT_FALSE(reference.isNull()) << name << ": no reference image";
    EXPECT_EQ(reference.size(), actual.size()) << name;
    EXPECT_EQ(differing, 0) << name << ": first differing pixel at (" << first.x() << ", " << first.y() << ")";
}

struct RenderedPixels : TrainerFixture {
    // At the size the map opens at where the screen has room, fitted as it opens; the test's
    // screen has none.
    const QImage& mapImage()
    {
        control<QAction>("mapItem")->trigger();
        control<MapWindow>("mapWindow")->resize(480, 480);
        control<QPushButton>("fitButton")->click();
        tick();
        return control<MapView>("mapView")->image();
    }

    // 300 knots at rate one with the track on and the ADF overlaid on the heading indicator, for
    // a minute and a half.
    void flyTurningWithTheTrack()
    {
        for (int press = 0; press < 5; ++press)
            QTest::keyClick(window.get(), Qt::Key_8, Qt::KeypadModifier);
        QTest::keyClick(window.get(), Qt::Key_6, Qt::KeypadModifier);
        control<QCheckBox>("trackCheck")->setChecked(true);
        control<QCheckBox>("adfOverlayCheck")->setChecked(true);
        ASSERT_FLOAT_EQ(state().airspeed, 300);
        for (int second = 0; second < 90; ++second)
            tick(1000);
        ASSERT_GT(world().segmentLists.nodeCount(trailList), 80);
    }
};

TEST_F(RenderedPixels, DefaultStartFrameAndInstruments)
{
    tick();
    expectSamePixels(worldViewImage(*control<ImageView>("worldImage")), "defaultFrame");
    expectSamePixels(control<InstrumentGauge>("headingIndicator")->faceImage(), "defaultDiFace");
    expectSamePixels(control<InstrumentGauge>("vorIndicator")->faceImage(), "defaultVorFace");
    expectSamePixels(control<InstrumentGauge>("adfIndicator")->faceImage(), "defaultAdfFace");
    expectSamePixels(control<InstrumentGauge>("windIndicator")->faceImage(), "defaultWindFace");
}

TEST_F(RenderedPixels, WindGaugeAfterTheWindIsSet)
{
    control<QScrollBar>("windDirectionBar")->setValue(135);
    control<QScrollBar>("windSpeedBar")->setValue(-25);
    tick();
    expectSamePixels(control<InstrumentGauge>("windIndicator")->faceImage(), "setWindFace");
}

// The trail circles behind the aircraft, through the near plane and off the view.
TEST_F(RenderedPixels, TurningFlightWithTrackFrameAndHeadingIndicator)
{
    flyTurningWithTheTrack();
    expectSamePixels(worldViewImage(*control<ImageView>("worldImage")), "turningTrailFrame");
    expectSamePixels(control<InstrumentGauge>("headingIndicator")->faceImage(), "turningDiFace");
}

TEST_F(RenderedPixels, MapAtTheStart) { expectSamePixels(mapImage(), "startMap"); }

TEST_F(RenderedPixels, MapAfterATurningFlightWithTheTrack)
{
    flyTurningWithTheTrack();
    expectSamePixels(mapImage(), "turningTrackMap");
}

TEST_F(RenderedPixels, HsiAndRmiAtTheStartAndAfterATurningFlight)
{
    control<QAction>("hsiFaceItem")->trigger();
    control<QAction>("rmiFaceItem")->trigger();
    tick();
    expectSamePixels(control<InstrumentGauge>("hsiIndicator")->faceImage(), "startHsiFace");
    expectSamePixels(control<InstrumentGauge>("rmiIndicator")->faceImage(), "startRmiFace");
    flyTurningWithTheTrack();
    expectSamePixels(control<InstrumentGauge>("hsiIndicator")->faceImage(), "turningHsiFace");
    expectSamePixels(control<InstrumentGauge>("rmiIndicator")->faceImage(), "turningRmiFace");
}

// A "where am I?" answer on the map: neither the aircraft nor the track it flew.
TEST_F(RenderedPixels, MapInAnswerModeAfterATurningFlightWithTheTrack)
{
    flyTurningWithTheTrack();
    mapImage();
    control<MapWindow>("mapWindow")->setAnswerMode(true);
    expectSamePixels(control<MapView>("mapView")->image(), "answerModeMap");
}

} // namespace
