// The world view, the instruments, the map and the debrief's picture, rendered by the real
// windows, must match the committed reference images pixel for pixel: a change made for speed
// may not change a pixel.
// A mismatch or a missing reference writes the rendered image into the working directory as
// <name>.actual.png, to inspect and, when the change is meant, to copy into tests/data.
#include <QDialog>
#include <QImage>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>

#include "angles.h"
#include "debriefDialog.h"
#include "mapView.h"
#include "mapWindow.h"
#include "trainerFixture.h"
#include "whereAmI.h"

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

// Chosen only after a flight with the bug set, each face first shown then draws what it drew
// when it was made with the window and stood hidden meanwhile.
TEST_F(RenderedPixels, HsiAndRmiFirstChosenAfterATurningFlight)
{
    control<InstrumentGauge>("headingIndicator")->setHeadingBug(135);
    flyTurningWithTheTrack();
    control<QAction>("hsiFaceItem")->trigger();
    control<QAction>("rmiFaceItem")->trigger();
    expectSamePixels(control<InstrumentGauge>("hsiIndicator")->faceImage(), "hsiFaceChosenInFlight");
    expectSamePixels(control<InstrumentGauge>("rmiIndicator")->faceImage(), "rmiFaceChosenInFlight");
    tick();
    expectSamePixels(control<InstrumentGauge>("hsiIndicator")->faceImage(), "hsiFaceChosenInFlightTicked");
    expectSamePixels(control<InstrumentGauge>("rmiIndicator")->faceImage(), "rmiFaceChosenInFlightTicked");
}

// A "where am I?" answer on the map: neither the aircraft nor the track it flew.
TEST_F(RenderedPixels, MapInAnswerModeAfterATurningFlightWithTheTrack)
{
    flyTurningWithTheTrack();
    mapImage();
    control<MapWindow>("mapWindow")->setAnswerMode(true);
    expectSamePixels(control<MapView>("mapView")->image(), "answerModeMap");
}

// Where a scripted flight is after so many seconds: its place and its heading, turning at rate
// one or not.
struct Moment {
    TrackPoint place;
    float heading = 0;
    int turnRate = 0;
};

// The grader of a flight that goes where the script says, tick by tick, until it ends.
std::unique_ptr<Grader> scriptedFlight(const Exercise& exercise, SimulationState state,
                                       const std::function<Moment(double seconds)>& script)
{
    applyExerciseStart(state, exercise);
    std::unique_ptr<Grader> grader = makeGrader(exercise, state);
    state.obsCourse = static_cast<float>(exercise.askedCourse);
    for (int tick = 0; tick < 20 * 60 * 30 && !grader->ended(); ++tick) {
        const Moment m = script(tick * 0.05);
        state.aircraftX = m.place.x;
        state.aircraftY = m.place.y;
        state.heading = wrapDegrees(m.heading);
        state.turnRateNumber = static_cast<int8_t>(m.turnRate);
        grader->observe(state, tick * 0.05);
    }
    return grader;
}

constexpr double knots = 120;
constexpr double milesPerSecond = knots / 3600;

// Under the FAA's ±1 NM: round the arc weaving up to 1.4 NM off it, then in along the radial 3
// degrees off it.
TEST_F(RenderedPixels, DebriefPictureOfADmeArcWithItsCorridor)
{
    Exercise exercise = makeExercise(ExerciseKind::DmeArc, 12, state());
    exercise.standard = Standard::FaaInstrument;
    const StationPosition station = state().station(exercise.station);
    const float way = exercise.clockwise ? 1.0f : -1.0f;
    const float span = std::fabs(signedDegrees(static_cast<float>(exercise.toRadial - exercise.fromRadial)));
    const double arcSeconds = exercise.arcMiles * span * std::numbers::pi / 180 / milesPerSecond;
    const std::unique_ptr<Grader> grader = scriptedFlight(exercise, state(), [&](double t) {
        if (t < arcSeconds) {
            const auto radial = static_cast<float>(exercise.fromRadial + way * span * t / arcSeconds);
            const auto off = static_cast<float>(1.4 * std::sin(2 * std::numbers::pi * t / arcSeconds * 1.5));
            return Moment{pointOnRadial(station, radial, exercise.arcMiles + off, state().speedScale),
                          radial + way * 90};
        }
        const auto miles = static_cast<float>(exercise.arcMiles - (t - arcSeconds) * milesPerSecond);
        return Moment{
            pointOnRadial(station, static_cast<float>(exercise.toRadial) - way * 3, miles, state().speedScale),
            static_cast<float>(exercise.askedCourse)};
    });
    ASSERT_EQ(grader->ended(), ExerciseEnd::Goal);
    expectSamePixels(debriefPicture(*grader, state(), debriefPictureSide).image, "arcDebrief");
}

// Under the EASA's ±5 degrees: three laps with the inbound legs flown on a heading 4 degrees off,
// drifting out of the wedge toward the fix; the rest of the pattern is not judged by it.
TEST_F(RenderedPixels, DebriefPictureOfAHoldWithItsCorridor)
{
    Exercise exercise = makeExercise(ExerciseKind::Hold, 5, state());
    exercise.standard = Standard::EasaInstrument;
    exercise.start.windSpeed = 0;
    const StationPosition station = state().station(exercise.station);
    const auto inbound = static_cast<float>(exercise.askedCourse);
    const float side = exercise.clockwise ? 1.0f : -1.0f;
    // In to the fix along the course from 2 NM out, then lap after lap: a rate-one turn outbound,
    // a minute out, a turn inbound and a minute in.
    TrackPoint place = pointOnRadial(station, inbound + 180, 2, state().speedScale);
    float heading = inbound;
    double last = 0;
    const std::unique_ptr<Grader> grader = scriptedFlight(exercise, state(), [&](double t) {
        const double step = t - last;
        last = t;
        const double lap = std::fmod(t - 60, 240);
        const bool turning = t >= 60 && (lap < 60 || (lap >= 120 && lap < 180));
        if (turning)
            heading += side * 3 * static_cast<float>(step);
        else if (t >= 60 && lap >= 180)
            heading = inbound + 4;
        place.x -= sinDeg(heading) * static_cast<float>(milesPerSecond * step) * state().speedScale;
        place.y += cosDeg(heading) * static_cast<float>(milesPerSecond * step) * state().speedScale;
        return Moment{place, heading, turning ? static_cast<int>(side) : 0};
    });
    ASSERT_EQ(grader->ended(), ExerciseEnd::Goal);
    expectSamePixels(debriefPicture(*grader, state(), debriefPictureSide).image, "holdDebrief");
}

// The trainer's own limits: the course inbound's wedge, and the track flown so far outside it
// on the intercept and inside it once on the course, drifting in the wind.
// At 45 degrees to the course until 0.2 NM from it, then along it, for 200 s.
void flyOntoTheCourse(TrainerFixture& trainer)
{
    SimulationState& state = trainer.state();
    const StationPosition station = state.station(state.stationIndex);
    const float course = state.obsCourse;
    for (int second = 0; second < 200; ++second) {
        const float east = (station.x - state.aircraftX) / state.speedScale;
        const float north = (state.aircraftY - station.y) / state.speedScale;
        const float right = east * cosDeg(course) - north * sinDeg(course);
        state.heading = wrapDegrees(std::fabs(right) < 0.2f ? course : course - std::copysign(45.0f, right));
        trainer.tick(1000);
    }
}

TEST_F(RenderedPixels, MapWhileAnExerciseIsFlownShowsItsCorridorAndTrack)
{
    control<QAction>("mapItem")->trigger();
    control<MapWindow>("mapWindow")->resize(480, 480);
    control<QAction>("exercise2Item")->trigger();
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    flyOntoTheCourse(*this);
    control<QPushButton>("fitButton")->click();
    tick();
    expectSamePixels(control<MapView>("mapView")->image(), "exerciseMap");
}

TEST_F(RenderedPixels, AMapFirstOpenedWhileAnExerciseRunsFollowsItAlike)
{
    control<QAction>("exercise2Item")->trigger();
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    control<QAction>("mapItem")->trigger();
    control<MapWindow>("mapWindow")->resize(480, 480);
    flyOntoTheCourse(*this);
    control<QPushButton>("fitButton")->click();
    tick();
    expectSamePixels(control<MapView>("mapView")->image(), "exerciseMap");
}

} // namespace
