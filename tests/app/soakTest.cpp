// A day of flight with the track on, then "clear", twice over: the trail grows one segment a
// simulated second and "clear" gives every node back. And one exercise flown to its goal again and
// again: each flight graded alike, nothing left behind.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

#include "exercises.h"
#include "readouts.h"
#include "stateChecks.h"
#include "trainerFixture.h"

namespace {

#ifdef QUORVANE_SANITIZED_BUILD
constexpr int flightSeconds = 3600;
constexpr int exerciseRounds = 3;
#else
constexpr int flightSeconds = 24 * 3600;
constexpr int exerciseRounds = 12;
#endif
// The day is flown with the view off, which keeps it quick; every ten simulated minutes one frame
// is drawn with the whole trail, so drawing meets every length it reaches.
constexpr int drawnFrameInterval = 600;
constexpr int spotTab = 0;
constexpr int noneTab = 3;

using Soak = TrainerFixture;

// Flies the outbound radial with the turn buttons, as a student would: towards a point on the
// radial a mile and a half beyond the aircraft's place along it, straight once within 3 degrees.
struct RadialPilot {
    TrainerFixture& trainer;
    Exercise exercise;

    float headingWanted() const
    {
        const SimulationState& s = trainer.state();
        const StationPosition& station = s.station(exercise.station);
        const float radial = static_cast<float>(exercise.askedCourse) * 3.14159265f / 180;
        const float outX = -std::sin(radial), outY = std::cos(radial); // one world unit along it
        const float along = (s.aircraftX - station.x) * outX + (s.aircraftY - station.y) * outY;
        const float aim = std::max(along, 0.0f) + 1.5f * s.speedScale;
        const float toX = station.x + outX * aim - s.aircraftX, toY = station.y + outY * aim - s.aircraftY;
        return std::atan2(-toX, toY) * 180 / 3.14159265f;
    }

    void steer()
    {
        const float error = std::remainder(headingWanted() - trainer.state().heading, 360.0f);
        const int wanted = error > 3 ? 1 : (error < -3 ? -1 : 0);
        if (wanted == trainer.state().turnRateNumber)
            return;
        trainer.control<QToolButton>("straightButton")->click();
        if (wanted != 0)
            trainer.control<QToolButton>(wanted > 0 ? "turnRightButton" : "turnLeftButton")->click();
    }
};

} // namespace

TEST_F(Soak, DayOfTurningFlightWithTheTrackThenClearTwice)
{
    const int64_t sceneNodes = world().segmentLists.liveSegmentCount();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        control<QScrollBar>("speedBar")->setValue(-600);
        control<QToolButton>("turnRightButton")->click();
        control<QCheckBox>("trackCheck")->setChecked(true);
        for (int second = 0; second < flightSeconds; ++second) {
            control<QTabBar>("viewTabs")->setCurrentIndex(second % drawnFrameInterval == 0 ? spotTab : noneTab);
            tick(1000);
        }
        control<QTabBar>("viewTabs")->setCurrentIndex(spotTab);
        EXPECT_EQ(world().segmentLists.nodeCount(trailList), flightSeconds + 1);
        EXPECT_EQ(world().segmentLists.liveSegmentCount(), sceneNodes + flightSeconds + 1);
        TrainerChecks(*window).expectConsistent(true);

        const auto start = std::chrono::steady_clock::now();
        tick(1000);
        const auto cost = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        // Reported, never asserted: speed belongs to the benchmarks.
        std::printf("tick with a %d-segment trail: %.2f ms\n", flightSeconds + 1, cost.count());

        control<QPushButton>("clearTrackButton")->click();
        EXPECT_FALSE(control<QCheckBox>("trackCheck")->isChecked());
        EXPECT_EQ(world().segmentLists.nodeCount(trailList), 0);
        EXPECT_EQ(world().segmentLists.liveSegmentCount(), sceneNodes);
        EXPECT_EQ(control<QLabel>("clockReadout")->text(), clockCaption(round * (flightSeconds + 1)));
    }
}

TEST_F(Soak, TrailWaitsWhileMemoryIsShortAndResumes)
{
    control<QScrollBar>("speedBar")->setValue(-600);
    control<QCheckBox>("trackCheck")->setChecked(true);
    tick(1000);
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 2);
    machine.freeBytes = 16384;
    for (int second = 0; second < 10; ++second)
        tick(1000);
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 2);
    EXPECT_TRUE(control<QCheckBox>("trackCheck")->isChecked());
    machine.freeBytes = 16385;
    tick(1000);
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 3);
    // The first segment after the wait joins the last sample to where the aircraft is now.
    const TrailPoints& trail = world().segmentLists.trail();
    const TrailPoint from = trail.point(1);
    const TrailPoint to = trail.last();
    EXPECT_NEAR(std::hypot(to.x - from.x, to.z - from.z), 11 * 600.0 / 3600 * 160, 1e-2);
}

TEST_F(Soak, AnExerciseFlownToItsGoalAgainAndAgainGradesAlike)
{
    control<QAction>("mapItem")->trigger(); // the map follows the flight and draws its ideal line
    control<QAction>("exercise1Item")->trigger();
    std::optional<QString> firstScore;
    int64_t liveSegments = -1;
    for (int round = 1; round <= exerciseRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QDialog* brief = latest<QDialog>("exerciseBrief");
        ASSERT_NE(brief, nullptr);
        const uint32_t number = brief->findChild<QLabel*>("briefStartNumber")->text().split(' ').back().toUInt();
        brief->findChild<QPushButton*>("briefStartButton")->click();
        QApplication::processEvents(); // the brief, closed, is deleted
        RadialPilot pilot{*this, makeExercise(ExerciseKind::RadialOutbound, number, state())};
        control<QScrollBar>("obsBar")->setValue(pilot.exercise.askedCourse);

        QDialog* debrief = nullptr;
        for (int step = 0; step < 12000 && debrief == nullptr; ++step) { // 20 minutes at most
            pilot.steer();
            tick(100);
            debrief = latest<QDialog>("debriefDialog");
        }
        ASSERT_NE(debrief, nullptr) << "the exercise never ended";
        const QString score = debrief->findChild<QLabel*>("debriefScore")->text();
        EXPECT_TRUE(score.endsWith(", passed")) << score.toStdString();
        EXPECT_EQ(debrief->findChild<QLabel*>("debriefReason")->text(),
                  "Passed: every criterion within its tolerance.");
        if (!firstScore)
            firstScore = score;
        EXPECT_EQ(score, *firstScore); // the same start flown the same way
        TrainerChecks(*window).expectConsistent(true);
        if (liveSegments < 0)
            liveSegments = world().segmentLists.liveSegmentCount();
        EXPECT_EQ(world().segmentLists.liveSegmentCount(), liveSegments);

        debrief->findChild<QPushButton*>("debriefAgainButton")->click();
        QApplication::processEvents();
        EXPECT_EQ(window->findChildren<QDialog*>("debriefDialog").size(), 0);
        EXPECT_EQ(window->findChildren<QDialog*>("exerciseBrief").size(), 1);
    }
}
