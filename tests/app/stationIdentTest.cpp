#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include "mapView.h"
#include "trainerFixture.h"

namespace {

class StationIdentTest : public TrainerFixture {
protected:
    // No machine's sound device is the test's: SDL's silent driver stands in for it.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    bool identOn() const { return control<QAction>("stationIdentItem")->isChecked(); }

    // An exercise along its radial, flown out past its goal once `seconds` have passed; the
    // debrief's verdict on the station identified.
    QString identifiedAfterFlying(double seconds, bool identOnAtStart = false)
    {
        control<QAction>("exercise1Item")->trigger();
        QDialog* brief = latest<QDialog>("exerciseBrief");
        const uint32_t number = brief->findChild<QLabel*>("briefStartNumber")->text().split(' ').back().toUInt();
        const Exercise exercise = makeExercise(ExerciseKind::RadialOutbound, number, state());
        brief->findChild<QPushButton*>("briefStartButton")->click();
        if (identOnAtStart)
            QTest::keyClick(window.get(), Qt::Key_I);
        for (double flown = 0; flown < seconds; flown += 0.05)
            tick();
        carryPastTheGoal(exercise);
        QDialog* debrief = latest<QDialog>("debriefDialog");
        const auto* criteria = debrief->findChild<QTableWidget*>("criteriaTable");
        QString verdict = "no criterion";
        for (int row = 0; row < criteria->rowCount(); ++row)
            if (criteria->item(row, 0)->text() == "Station identified")
                verdict = criteria->item(row, 3)->text();
        debrief->close();
        return verdict;
    }
};

TEST_F(StationIdentTest, TheKeyAndTheItemTurnItOnAndOffAndARestartKeepsIt)
{
    EXPECT_FALSE(identOn()) << "off at a fresh start";
    QTest::keyClick(window.get(), Qt::Key_I);
    EXPECT_TRUE(identOn());
    restart();
    EXPECT_TRUE(identOn());
    control<QAction>("stationIdentItem")->trigger();
    EXPECT_FALSE(identOn());
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(identOn()) << "Ctrl+I is not the key";
    restart();
    EXPECT_FALSE(identOn());
}

// The map says the ident to a screen reader and lights the selected station's mark with each
// tone: Q's first dash from the switch on to 0.51 s, then a gap of a dot.
TEST_F(StationIdentTest, TheMapNamesTheIdentAndLightsTheStationWithEachTone)
{
    state().airspeed = 0;
    control<QAction>("mapItem")->trigger();
    auto* view = control<MapView>("mapView");
    tick();
    EXPECT_EQ(view->accessibleName(), "Map: Station 1, QRV  --.- .-. ...-");
    const QImage silent = view->image();
    QTest::keyClick(window.get(), Qt::Key_I);
    tick();
    const QImage lit = view->image();
    EXPECT_NE(lit, silent);
    for (int i = 0; i < 11; ++i) // to 0.6 s
        tick();
    EXPECT_EQ(view->image(), silent) << "between the tones";
    control<QAction>("station2Item")->trigger();
    tick();
    EXPECT_EQ(view->accessibleName(), "Map: Station 2, VAN  ...- .- -.");
}

// An ident takes 4 to 6 s to key, and the next one starts up to 10 s after a change of station:
// heard in full only when the switch stays on that long before the aircraft is established.
TEST_F(StationIdentTest, UnderAnInstrumentRatingTheStationMustBeIdentifiedBeforeEstablished)
{
    EXPECT_EQ(identifiedAfterFlying(20), "no criterion") << "the trainer's own limits ask none";
    control<QAction>("standard2Item")->trigger();
    EXPECT_EQ(identifiedAfterFlying(20), "failed") << "the switch off";
    EXPECT_EQ(identifiedAfterFlying(1, true), "failed") << "the ident cut short by the establishing";
    EXPECT_EQ(identifiedAfterFlying(20), "passed");
    control<QAction>("standard4Item")->trigger();
    EXPECT_EQ(identifiedAfterFlying(20), "no criterion") << "the private pilot's standard asks none";
}

} // namespace
