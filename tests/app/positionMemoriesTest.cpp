/*
 * Drives the trainer window through its controls, marks a position memory, changes the controls or
 * the state, and checks that a recall brings back the state together with what the bars, boxes,
 * readouts and gauges show. The alias gives these tests a suite name of their own on the shared
 * fixture. The speed and wind speed bars hold negated values, so -240 on the bar is 240 knots. A
 * mark takes the camera as last drawn, so where tick() stands between moving a bar and marking
 * matters.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "trainerFixture.h"

using PositionMemories = TrainerFixture;

TEST_F(PositionMemories, RecallBringsBackWhatWasMarked)
{
    setFlightThroughControls();
    control<QCheckBox>("adfOnCheck")->setChecked(false);
    control<QCheckBox>("adfOverlayCheck")->setChecked(true);
    control<QTabBar>("viewTabs")->setCurrentIndex(1);
    control<QScrollBar>("zoomBar")->setValue(700);
    control<QScrollBar>("pitchBar")->setValue(150);
    // The mark stores the pitch of the last drawn frame, so a frame has to be drawn between
    // setting the bars and marking; without it the memory would hold the older camera.
    tick();
    control<QAction>("mark3Item")->trigger();
    // A copy, not a reference: the flight below goes on changing the live state, and the recall is
    // compared with these values.
    const SimulationState marked = state();

    control<QScrollBar>("speedBar")->setValue(-600);
    control<QToolButton>("turnRightButton")->click();
    control<QScrollBar>("obsBar")->setValue(10);
    control<QScrollBar>("windSpeedBar")->setValue(-10);
    control<QScrollBar>("windDirectionBar")->setValue(90);
    control<QCheckBox>("adfOnCheck")->setChecked(true);
    control<QCheckBox>("adfOverlayCheck")->setChecked(false);
    control<QCheckBox>("dmeCheck")->setChecked(false);
    control<QTabBar>("viewTabs")->setCurrentIndex(0);
    control<QPushButton>("viewResetButton")->click();
    // Flying on with the new speed, turn and wind moves the aircraft away from the mark, so the
    // place and heading below can match only if the recall put them back.
    for (int i = 0; i < 40; ++i)
        tick();

    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FLOAT_EQ(state().aircraftX, marked.aircraftX);
    EXPECT_FLOAT_EQ(state().aircraftY, marked.aircraftY);
    EXPECT_FLOAT_EQ(state().heading, marked.heading);
    EXPECT_FLOAT_EQ(state().airspeed, 240);
    EXPECT_EQ(control<QScrollBar>("speedBar")->value(), -240);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "240 kts");
    // The readout drops the sign that the state keeps: rate 2 at 3 degrees per second is 6, held
    // as -6 for this direction of turn.
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 2");
    EXPECT_FLOAT_EQ(state().turnRate, -6);
    EXPECT_FLOAT_EQ(state().windSpeed, 25);
    EXPECT_FLOAT_EQ(state().windDirection, 270);
    // Only the speed bar is negated; the direction bar holds the degrees as they are.
    EXPECT_EQ(control<QScrollBar>("windSpeedBar")->value(), -25);
    EXPECT_EQ(control<QScrollBar>("windDirectionBar")->value(), 270);
    EXPECT_EQ(control<InstrumentGauge>("windIndicator")->windSpeed(), 25);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("windIndicator")->heading(), 270);
    EXPECT_FALSE(control<QCheckBox>("adfOnCheck")->isChecked());
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->instrumentFlag(), NavFlag::Off);
    EXPECT_TRUE(control<QCheckBox>("adfOverlayCheck")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("dmeCheck")->isChecked());
    EXPECT_EQ(control<QTabBar>("viewTabs")->currentIndex(), 1);
    EXPECT_EQ(state().viewMode, ViewMode::Cockpit);
    EXPECT_EQ(control<QScrollBar>("zoomBar")->value(), 700);
    EXPECT_EQ(control<QScrollBar>("pitchBar")->value(), 150);
    // The gauge has the marked course straight after the recall, while the state's course and the
    // OBS bar are checked only after the next tick.
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->heading(), 123);
    tick();
    EXPECT_FLOAT_EQ(state().obsCourse, 123);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 123);
}

TEST_F(PositionMemories, OneKeyPressRecallsOnceThroughTheKeyHandler)
{
    // The key could recall both through the menu item's shortcut and through the window's key
    // handler. The aircraft returning to 80 shows that a recall happened, and the spy's count of 0
    // that it did not come from the menu item.
    QSignalSpy menuRecalls(control<QAction>("recall1Item"), &QAction::triggered);
    state().aircraftX = 5000;
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_FLOAT_EQ(state().aircraftX, 80);
    EXPECT_EQ(menuRecalls.count(), 0);
}

TEST_F(PositionMemories, NeverMarkedMemoryIsTheStartSituation)
{
    control<QScrollBar>("speedBar")->setValue(-300);
    control<QScrollBar>("windSpeedBar")->setValue(-40);
    control<QCheckBox>("vorOnCheck")->setChecked(false);
    control<QTabBar>("viewTabs")->setCurrentIndex(2);
    control<QScrollBar>("zoomBar")->setValue(3000);
    control<QScrollBar>("pitchBar")->setValue(100);
    state().heading = 12;
    // Nothing in this test marks memory 8, so it still holds the start: heading 200 at (80, 900),
    // standing still, with no wind.
    control<QAction>("recall8Item")->trigger();
    EXPECT_FLOAT_EQ(state().heading, 200);
    EXPECT_FLOAT_EQ(state().aircraftX, 80);
    EXPECT_FLOAT_EQ(state().aircraftY, 900);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 0");
    EXPECT_FLOAT_EQ(state().windSpeed, 0);
    EXPECT_TRUE(control<QCheckBox>("vorOnCheck")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("adfOnCheck")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("dmeCheck")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("adfOverlayCheck")->isChecked());
    EXPECT_EQ(state().viewMode, ViewMode::Spot);
    EXPECT_EQ(control<QScrollBar>("zoomBar")->value(), 350);
    EXPECT_EQ(control<QScrollBar>("pitchBar")->value(), 167);
}

TEST_F(PositionMemories, WindComesBackWhateverTheBarsShow)
{
    // Where the bars are moved between the mark and the recall. barSpeed is in knots and is
    // negated when it is set on the bar.
    struct Case {
        const char* name;
        int barSpeed, barDirection;
    };
    // A Qt scroll bar signals a change only when its value really changes. With the bars already
    // at 25 and 270 a recall gets no signal from either, and in the third case only from the
    // direction bar, so the wind may not depend on both signals arriving.
    const Case cases[] = {{"bars elsewhere", 10, 90}, {"bars already there", 25, 270}, {"only speed there", 25, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control<QScrollBar>("windSpeedBar")->setValue(-25);
        control<QScrollBar>("windDirectionBar")->setValue(270);
        control<QAction>("mark1Item")->trigger();
        control<QScrollBar>("windSpeedBar")->setValue(-c.barSpeed);
        control<QScrollBar>("windDirectionBar")->setValue(c.barDirection);
        control<QAction>("recall1Item")->trigger();
        EXPECT_FLOAT_EQ(state().windSpeed, 25);
        EXPECT_FLOAT_EQ(state().windDirection, 270);
        EXPECT_EQ(control<QScrollBar>("windSpeedBar")->value(), -25);
        EXPECT_EQ(control<QScrollBar>("windDirectionBar")->value(), 270);
    }
}

TEST_F(PositionMemories, MarkKeepsTheLastDrawnCameraAndWholeDegreesOfWind)
{
    control<QScrollBar>("pitchBar")->setValue(140);
    tick(); // drawn with pitch 140
    control<QTabBar>("viewTabs")->setCurrentIndex(3);
    control<QScrollBar>("pitchBar")->setValue(100); // never drawn: the view is "None"
    tick();
    // Written into the state directly because the bar holds whole degrees only. The mark cuts the
    // fraction off, giving 123, where rounding would give 124.
    state().windDirection = 123.7f;
    control<QAction>("mark2Item")->trigger();
    const PositionMemory& m = state().memory(2);
    // The pitch is the 140 that was drawn, not the 100 set afterwards, while the view mode is
    // already the new one.
    EXPECT_FLOAT_EQ(m.view.viewPitch, 140);
    EXPECT_EQ(m.view.viewMode, ViewMode::None);
    EXPECT_EQ(m.windDirection, 123);
}

TEST_F(PositionMemories, RandomWindDirectionOf360LandsOnTheBarEnd)
{
    control<QScrollBar>("windDirectionBar")->setValue(100);
    control<QAction>("randomItem")->trigger(); // wind from 360, bars untouched
    control<QAction>("mark4Item")->trigger();
    control<QAction>("recall4Item")->trigger();
    // The bar ends at 359, so the marked 360 is held to that end, and the state takes the same 359
    // rather than 360 or 0.
    EXPECT_EQ(control<QScrollBar>("windDirectionBar")->value(), 359);
    EXPECT_FLOAT_EQ(state().windDirection, 359);
}

TEST_F(PositionMemories, SaveAndRecallTheSpeed)
{
    control<QScrollBar>("speedBar")->setValue(-100);
    // The saved speed starts at 0, so recalling it stops the aircraft although the bar had just
    // set 100 knots.
    control<QPushButton>("recallSpeedButton")->click(); // nothing saved yet
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "0 kts");
    EXPECT_EQ(control<QLabel>("savedSpeedReadout")->text(), "0 kts");

    control<QScrollBar>("speedBar")->setValue(-235);
    control<QPushButton>("saveSpeedButton")->click();
    EXPECT_EQ(control<QLabel>("savedSpeedReadout")->text(), "235 kts");
    control<QScrollBar>("speedBar")->setValue(-20);
    // Memory 1 was never marked and brings back the start's speed of 0; the 235 below can
    // therefore come only from the saved speed.
    control<QAction>("recall1Item")->trigger(); // memories leave the saved speed alone
    control<QPushButton>("recallSpeedButton")->click();
    EXPECT_FLOAT_EQ(state().airspeed, 235);
    EXPECT_EQ(control<QScrollBar>("speedBar")->value(), -235);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "235 kts");
    // The speed in nautical miles per second has to follow the recalled knots: 235 / 3600 is about
    // 0.065.
    EXPECT_FLOAT_EQ(state().airspeedNmPerSec, 235.0f / 3600);
}
