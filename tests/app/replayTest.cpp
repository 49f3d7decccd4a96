// A logged flight played back on the trainer's own instruments and world view: the same pixels
// as when it was flown, the trainer as it was after, and flying on from any moment.
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

#include "pilotDialog.h"
#include "replayWindow.h"
#include "sqliteDatabase.h"
#include "trainerFixture.h"

namespace {

// What the student saw at a moment of the flight.
struct Seen {
    // Counted from the start button of the brief, so it can be handed straight to scrubbed().
    double seconds; // from the flight's start
    std::vector<QImage> pictures;
    SimulationState state;
};

// The tests build on flown(), which leaves a logged flight, an open debrief and six sampled
// moments. Each test then sets those samples, or the state after the flight, against what the
// trainer shows.
struct Replay : TrainerFixture {
    static constexpr const char* gauges[] = {"headingIndicator", "vorIndicator", "adfIndicator", "windIndicator"};

    // The world view comes first, then the gauge faces in the order of gauges. The order is fixed,
    // so two lists taken at different times can be compared index by index.
    std::vector<QImage> pictures() const
    {
        std::vector<QImage> shown{worldViewImage(*control<ImageView>("worldImage"))};
        for (const char* gauge : gauges)
            shown.push_back(control<InstrumentGauge>(gauge)->faceImage());
        return shown;
    }

    // The radial outbound flown two minutes with turns and the wind changed on the way; what the
    // student saw every 20 s. The debrief is left open.
    std::vector<Seen> flown()
    {
        control<QAction>("exercise1Item")->trigger();
        latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
        // Subtracting this makes each sample's seconds count from the start of the exercise,
        // whatever the run time was by then.
        const double start = time().runTime;
        std::vector<Seen> seen;
        // Twenty ticks make a second, so 2400 ticks are 120 s. Samples fall after ticks 400, 800
        // and so on: seen[0] is at 20 s, seen[2] at 60 s and seen[5] at 120 s.
        for (int i = 1; i <= 2400; ++i) {
            if (i == 300)
                control<QToolButton>("turnLeftButton")->click();
            if (i == 700)
                control<QToolButton>("turnRightButton")->click();
            // The bar holds the wind speed negated, so -20 asks for a speed of 20. The change
            // comes before tick 1200 is flown, so seen[2], sampled at the end of this same pass,
            // is taken after it.
            if (i == 1200)
                control<QScrollBar>("windSpeedBar")->setValue(-20);
            // This falls between the samples after ticks 1200 and 1600, so seen[3] and later are
            // taken with the box unchecked.
            if (i == 1500)
                control<QCheckBox>("dmeCheck")->setChecked(false);
            tick();
            if (i % 400 == 0)
                seen.push_back({time().runTime - start, pictures(), state()});
        }
        // Abandoning ends the flight, enters it in the logbook and brings up the debrief, whose
        // button opens the replay.
        control<QAction>("abandonItem")->trigger();
        return seen;
    }

    // Null until a replay has been opened. A hidden window is still found, so the tests can ask
    // for its visibility after it has closed.
    ReplayWindow* replayWindow() const { return latest<ReplayWindow>("replayWindow"); }
};

TEST_F(Replay, ShowsTheSamePixelsAsWhenFlownAndPutsTheTrainerBackAsItWas)
{
    const std::vector<Seen> seen = flown();
    // Taken after the flight was abandoned: this is what closing the replay must bring back, not a
    // moment of the record.
    const SimulationState before = state();
    const std::vector<QImage> picturesBefore = pictures();
    latest<QDialog>("debriefDialog")->findChild<QPushButton*>("debriefReplayButton")->click();
    ASSERT_NE(replayWindow(), nullptr);
    EXPECT_TRUE(replayWindow()->isVisible());
    // Scrubbed back and forth over the flight, each moment shows as it was flown.
    for (const size_t index : {3u, 0u, 5u, 1u, 4u, 2u}) {
        SCOPED_TRACE(seen[index].seconds);
        // The jumps go to 80, 20, 120, 40, 100 and 60 s, so moments are reached both backwards and
        // forwards. Emitting the window's signal stands in for a hand on the slider.
        emit replayWindow()->scrubbed(seen[index].seconds);
        EXPECT_FLOAT_EQ(state().aircraftX, seen[index].state.aircraftX);
        EXPECT_FLOAT_EQ(state().heading, seen[index].state.heading);
        const std::vector<QImage> shown = pictures();
        for (size_t picture = 0; picture < shown.size(); ++picture)
            EXPECT_EQ(shown[picture], seen[index].pictures[picture]) << "picture " << picture;
    }
    // The debrief's picture rings the moment shown.
    const auto debriefPicture
        = [this] { return latest<QDialog>("debriefDialog")->findChild<QLabel*>("debriefPicture")->pixmap().toImage(); };
    // The loop ended on index 2, the moment at 60 s. Going to 100 s must change the picture, and
    // coming back must give the same one again.
    const QImage atThird = debriefPicture(); // the last moment scrubbed to
    emit replayWindow()->scrubbed(seen[4].seconds);
    EXPECT_NE(debriefPicture(), atThird);
    emit replayWindow()->scrubbed(seen[2].seconds);
    EXPECT_EQ(debriefPicture(), atThird);
    // Played a while: the simulation stands still meanwhile.
    emit replayWindow()->scrubbed(0);
    emit replayWindow()->playToggled();
    // Compared exactly below: ticks during playback may move the aircraft shown but must not add
    // to the run time.
    const double simulated = time().runTime;
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_EQ(time().runTime, simulated);
    EXPECT_NE(state().aircraftX, seen[0].state.aircraftX) << "played on from the start";

    // The signal is emitted without the window itself being closed, so whatever is connected to it
    // has to hide the window and restore the trainer.
    emit replayWindow()->closed();
    EXPECT_FALSE(replayWindow()->isVisible());
    // The tuples compare field by field and exactly. A field added to SimulationState is checked
    // only once it is listed here too.
    const auto fields = [](const SimulationState& s) {
        return std::make_tuple(s.aircraftX, s.aircraftY, s.heading, s.turnRateNumber, s.airspeed, s.windSpeed,
                               s.windDirection, s.obsCourse, s.stationIndex, s.stationBearing, s.stationDistance,
                               s.relativeBearing, s.vorDeviation, s.vorFlag, s.trailOn, s.viewMode, s.savedSpeed);
    };
    EXPECT_TRUE(fields(state()) == fields(before)) << "the trainer as it was";
    // Equal state would not reveal a gauge still drawn for the last replayed moment; the pictures
    // do.
    EXPECT_EQ(pictures(), picturesBefore);
}

TEST_F(Replay, FlyFromHereFliesOnFromTheMomentShown)
{
    const std::vector<Seen> seen = flown();
    latest<QDialog>("debriefDialog")->findChild<QPushButton*>("debriefReplayButton")->click();
    emit replayWindow()->scrubbed(seen[2].seconds);
    emit replayWindow()->flyFromHereChosen();
    EXPECT_FALSE(replayWindow()->isVisible());
    EXPECT_FLOAT_EQ(state().aircraftX, seen[2].state.aircraftX);
    EXPECT_FLOAT_EQ(state().aircraftY, seen[2].state.aircraftY);
    EXPECT_FLOAT_EQ(state().heading, seen[2].state.heading);
    EXPECT_EQ(state().turnRateNumber, seen[2].state.turnRateNumber);
    EXPECT_FLOAT_EQ(state().obsCourse, seen[2].state.obsCourse);
    EXPECT_FLOAT_EQ(state().windSpeed, seen[2].state.windSpeed);
    // The control has to follow the restored state: a wind of 20 stands at -20 on the bar.
    EXPECT_EQ(control<QScrollBar>("windSpeedBar")->value(), -static_cast<int>(seen[2].state.windSpeed));
    const float x = state().aircraftX;
    tick();
    EXPECT_NE(state().aircraftX, x) << "it flies on";
    EXPECT_FALSE(control<QAction>("abandonItem")->isEnabled()) << "a free flight, not graded";
}

TEST_F(Replay, TheExerciseFliesOnFromAMomentGradedWithWhatWasFlownBeforeIt)
{
    const std::vector<Seen> seen = flown();
    latest<QDialog>("debriefDialog")->findChild<QPushButton*>("debriefReplayButton")->click();
    emit replayWindow()->scrubbed(seen[1].seconds);
    emit replayWindow()->flyExerciseFromHereChosen();
    QDialog* brief = latest<QDialog>("exerciseBrief");
    ASSERT_NE(brief, nullptr);
    // seen[1] was taken after 800 ticks, which is 40 s and reads 0:40.
    const QString because = brief->findChild<QLabel*>("briefChosenBecause")->text();
    EXPECT_TRUE(because.startsWith("Flown on from 0:40 of the flight")) << because.toStdString();
    EXPECT_TRUE(because.contains("Still to come:") || because.contains("Measured so far")) << because.toStdString();
    brief->findChild<QPushButton*>("briefStartButton")->click();
    EXPECT_FALSE(replayWindow()->isVisible());
    EXPECT_TRUE(control<QAction>("abandonItem")->isEnabled()) << "graded";
    EXPECT_FLOAT_EQ(state().aircraftX, seen[1].state.aircraftX);
    EXPECT_EQ(latest<QLabel>("exerciseElapsed")->text(), "0:40") << "the time flown before counts";
    // 200 ticks are 10 s more, on top of the 40 s flown before, so the clock reads 0:50.
    for (int i = 0; i < 200; ++i)
        tick();
    EXPECT_EQ(latest<QLabel>("exerciseElapsed")->text(), "0:50");
    control<QAction>("abandonItem")->trigger();
    control<QAction>("logbookItem")->trigger();
    // The flight from flown() and the one flown on from it are logged as two flights; the second
    // does not replace the first.
    EXPECT_EQ(control<QTableWidget>("logbookTable")->rowCount(), 2);
}

TEST_F(Replay, AnExerciseStartedDuringAReplayEndsItAndFlies)
{
    flown();
    latest<QDialog>("debriefDialog")->findChild<QPushButton*>("debriefReplayButton")->click();
    // The replay is deliberately left open here, so starting the exercise has to end it.
    control<QAction>("exercise2Item")->trigger();
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    EXPECT_FALSE(replayWindow()->isVisible());
    // A replay holds the run time still, so its growth over a single tick shows that the
    // simulation has taken over again.
    const double simulated = time().runTime;
    tick();
    EXPECT_GT(time().runTime, simulated);
    EXPECT_TRUE(control<QAction>("abandonItem")->isEnabled());
}

TEST_F(Replay, ADamagedRecordIsSaidNamingTheFlightAndNothingChanges)
{
    flown();
    latest<QDialog>("debriefDialog")->close();
    {
        // The inner block destroys this object before the logbook is read again through the
        // trainer.
        SqliteDatabase database(home.filePath("logbook.sqlite").toStdString(), SqliteDatabase::Mode::ReadWrite);
        // There is no WHERE, so every stored record is overwritten; flown() has logged just one.
        database.execute("UPDATE flight_records SET ticks = x'51565243ff'");
    }
    const SimulationState before = state();
    control<QAction>("logbookItem")->trigger();
    control<QTableWidget>("logbookTable")->selectRow(0);
    control<QPushButton>("replayFlightButton")->click();
    auto* message = latest<QMessageBox>("logbookWindowMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().startsWith("Track a radial outbound, " + loginName() + ", "))
        << message->text().toStdString();
    EXPECT_TRUE(message->text().contains("record")) << message->text().toStdString();
    // Null, not merely hidden: the record has to be rejected before a replay window is made.
    EXPECT_EQ(replayWindow(), nullptr);
    EXPECT_FLOAT_EQ(state().aircraftX, before.aircraftX);
    EXPECT_FALSE(control<QAction>("abandonItem")->isEnabled());
}

TEST_F(Replay, AReplayDuringAnExerciseAsksFirstAndAbandonsIt)
{
    flown();
    latest<QDialog>("debriefDialog")->close();
    control<QAction>("exercise2Item")->trigger();
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    tick();
    control<QAction>("logbookItem")->trigger();
    control<QTableWidget>("logbookTable")->selectRow(0);
    // Cancel must come first. It leaves the exercise running, so the second click asks again;
    // after Yes there would be no exercise left to ask about.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Yes}) {
        control<QPushButton>("replayFlightButton")->click();
        // The click returns while the question is still open, which lets the test find it and
        // press its button.
        auto* question = latest<QMessageBox>("replayQuestion");
        ASSERT_NE(question, nullptr);
        question->button(answer)->click();
        EXPECT_EQ(control<QAction>("abandonItem")->isEnabled(), answer == QMessageBox::Cancel);
    }
    ASSERT_NE(replayWindow(), nullptr);
    EXPECT_TRUE(replayWindow()->isVisible());
    emit replayWindow()->closed();
    control<QAction>("logbookItem")->trigger();
    // The interrupted exercise is logged as well and now heads the table, where the replayed
    // flight stood when row 0 was selected.
    EXPECT_EQ(control<QTableWidget>("logbookTable")->item(0, 2)->text(), "Track a course inbound to the station");
}

} // namespace
