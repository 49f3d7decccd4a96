/*
 * Checks how the main window and its instruments pass values to each other, using the simulation
 * state, window controls and tick function of TrainerFixture. On a tick the navigation results are
 * pushed into the gauges, subject to the switches, and a VOR card turned by hand is taken back as
 * the course. Bars, check boxes and buttons work through their handlers inside the call that
 * changes them, so those checks need no tick.
 */
#include <gtest/gtest.h>

#include "trainerFixture.h"
#include "wind.h"

using Instruments = TrainerFixture;

TEST_F(Instruments, GaugesStartWithTheirDesignSettings)
{
    EXPECT_EQ(control<InstrumentGauge>("headingIndicator")->instrument(), InstrumentKind::HeadingIndicator);
    EXPECT_EQ(control<InstrumentGauge>("headingIndicator")->aircraftColor(), clOrange);
    EXPECT_EQ(control<InstrumentGauge>("vorIndicator")->instrument(), InstrumentKind::Vor);
    EXPECT_EQ(control<InstrumentGauge>("vorIndicator")->instrumentFlag(), NavFlag::To);
    EXPECT_TRUE(control<InstrumentGauge>("vorIndicator")->vorOverlay());
    EXPECT_TRUE(control<InstrumentGauge>("vorIndicator")->dmeOverlay());
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->instrument(), InstrumentKind::Adf);
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->instrumentFlag(), NavFlag::On);
    EXPECT_TRUE(control<InstrumentGauge>("adfIndicator")->mouseRightMovesHeading());
    EXPECT_EQ(control<InstrumentGauge>("windIndicator")->instrument(), InstrumentKind::Wind);
    EXPECT_TRUE(control<InstrumentGauge>("windIndicator")->windOverlay());
    EXPECT_EQ(control<InstrumentGauge>("windIndicator")->size(), QSize(100, 55));
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->hint(), "Left mouse - jeading bug, Right mouse - heading");
}

TEST_F(Instruments, TickPushesTheStateIntoTheGauges)
{
    state().aircraftX = 150;
    state().aircraftY = 150 - 320; // two miles south of station 1
    state().heading = 10;
    tick();
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("headingIndicator")->heading(), 10);
    EXPECT_FLOAT_EQ(state().stationBearing, 0);
    // The relative bearing is the station's bearing less the heading: 0 - 10, folded into the
    // circle, is 350.
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("adfIndicator")->adfBearing(), 350);
    // 320 units make two miles, so one mile is 160 units.
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->dmeDistance(), 2);
    EXPECT_EQ(control<InstrumentGauge>("vorIndicator")->instrumentFlag(), NavFlag::To);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("headingIndicator")->adfBearing(),
                    0); // no overlay: the DI gets no bearing
    // The wind gauge's card starts at 0 and leads: the state's 360 becomes 0.
    EXPECT_FLOAT_EQ(state().windDirection, 0);
}

TEST_F(Instruments, SwitchesGateThePush)
{
    state().aircraftX = 150;
    state().aircraftY = -170;
    // Deviation is the course less the bearing here: 20 - 0 = 20.
    control<QScrollBar>("obsBar")->setValue(20); // station bears 0: 20 degrees left of the course
    tick();
    EXPECT_NEAR(control<InstrumentGauge>("vorIndicator")->vorDeviation(), 20, 1e-4);

    // Unticking clears the flag and the deviation in the handler itself, before the next tick.
    control<QCheckBox>("vorOnCheck")->setChecked(false);
    EXPECT_EQ(control<InstrumentGauge>("vorIndicator")->instrumentFlag(), NavFlag::Off);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->vorDeviation(), 0);
    // The move changes the bearing to the station, so a push that ignored the switch would write a
    // new deviation and flag.
    state().aircraftX = 300;
    tick();
    EXPECT_EQ(control<InstrumentGauge>("vorIndicator")->instrumentFlag(), NavFlag::Off);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->vorDeviation(), 0);
    control<QCheckBox>("vorOnCheck")->setChecked(true);
    // The flag is checked only after a tick, which works it out again from the aircraft's
    // position.
    tick();
    EXPECT_NE(control<InstrumentGauge>("vorIndicator")->instrumentFlag(), NavFlag::Off);

    control<QCheckBox>("adfOnCheck")->setChecked(false);
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->instrumentFlag(), NavFlag::Off);
    // With this heading the station is well off the nose, so the 0 below shows that nothing was
    // pushed.
    state().heading = 90;
    tick();
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("adfIndicator")->adfBearing(), 0);
    control<QCheckBox>("adfOnCheck")->setChecked(true);
    // Unlike the VOR, the ADF flag is already back before the tick; the bearing is checked after
    // one.
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->instrumentFlag(), NavFlag::On);
    tick();
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("adfIndicator")->adfBearing(), state().relativeBearing);

    const float lastDme = control<InstrumentGauge>("vorIndicator")->dmeDistance();
    control<QCheckBox>("dmeCheck")->setChecked(false);
    EXPECT_FALSE(control<InstrumentGauge>("vorIndicator")->dmeOverlay());
    // Five miles further south, so the true distance no longer matches the reading that the gauge
    // must keep.
    state().aircraftY -= 800;
    tick();
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->dmeDistance(), lastDme);
}

TEST_F(Instruments, OverlayAdfShowsAtOnce)
{
    state().heading = 0;
    state().aircraftX = 150;
    state().aircraftY = 300; // station due south
    tick();
    // No tick follows: the handler has to push the bearing itself. The aircraft is north of the
    // station with heading 0, which gives 180.
    control<QCheckBox>("adfOverlayCheck")->setChecked(true);
    EXPECT_TRUE(control<InstrumentGauge>("headingIndicator")->adfOverlay());
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("headingIndicator")->adfBearing(), 180);
}

TEST_F(Instruments, TurnedVorCardBecomesTheCourseAfterTheNavigation)
{
    control<QScrollBar>("obsBar")->setValue(100);
    state().aircraftX = 150;
    state().aircraftY = -170; // station bears 0
    tick();
    // Written to the gauge and not to the bar, so the state does not learn of the new course until
    // the tick reads the card.
    control<InstrumentGauge>("vorIndicator")->setHeading(124); // as the mouse does
    tick();
    EXPECT_FLOAT_EQ(state().obsCourse, 124);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 124);
    EXPECT_NEAR(state().vorDeviation, 80, 1e-4); // computed with the course before the turn, 100
    tick();
    // Past 90 degrees the deviation is measured from the reverse of the course: 180 - 100 = 80 on
    // the tick before, and 180 - 124 = 56 now that the turned card counts.
    EXPECT_NEAR(state().vorDeviation, 56, 1e-4);
}

TEST_F(Instruments, BarsRaiseTheirHandlersOnlyOnChangeInsideTheCaller)
{
    control<QScrollBar>("obsBar")->setValue(45);
    EXPECT_FLOAT_EQ(state().obsCourse, 45);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->heading(), 45);
    state().obsCourse = 7; // a handler run would overwrite this
    // Setting a bar to the value it already has raises no change signal, so the 7 survives.
    control<QScrollBar>("obsBar")->setValue(45);
    EXPECT_FLOAT_EQ(state().obsCourse, 7);
    // Out-of-range values are clamped to the end of the bar, not wrapped round: 500 becomes 359.
    control<QScrollBar>("obsBar")->setValue(500);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 359);
    EXPECT_FLOAT_EQ(state().obsCourse, 359);
}

TEST_F(Instruments, WindBarsSetTheWindThroughBothBars)
{
    // This bar runs from -100 to 0 and holds the speed negated, so -100 is 100 knots.
    control<QScrollBar>("windSpeedBar")->setValue(-100);
    EXPECT_FLOAT_EQ(state().windSpeed, 100);
    // A knot is a nautical mile an hour, hence the 3600 seconds.
    EXPECT_FLOAT_EQ(state().windSpeedNmPerSec, 100.0f / 3600);
    EXPECT_EQ(control<InstrumentGauge>("windIndicator")->windSpeed(), 100);
    control<QScrollBar>("windSpeedBar")->setValue(-250);
    EXPECT_EQ(control<QScrollBar>("windSpeedBar")->value(), -100);

    control<QScrollBar>("windDirectionBar")->setValue(270);
    EXPECT_FLOAT_EQ(state().windDirection, 270);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("windIndicator")->heading(), 270);
    EXPECT_FLOAT_EQ(state().windSpeed, 100);

    setWind(state(), 25, 90); // set elsewhere: the bars keep their places
    EXPECT_EQ(control<QScrollBar>("windSpeedBar")->value(), -100);
    // Either bar's handler writes speed and direction together from both bars. Moving the
    // direction therefore brings back 100 knots over the 25 set directly in the state.
    control<QScrollBar>("windDirectionBar")->setValue(200);
    EXPECT_FLOAT_EQ(state().windSpeed, 100); // the bar's speed, not the one set
    control<QScrollBar>("windSpeedBar")->setValue(0);
    EXPECT_FLOAT_EQ(state().windSpeed, 0);
    EXPECT_EQ(control<InstrumentGauge>("windIndicator")->windSpeed(), 0);

    control<QCheckBox>("windDisplayCheck")->setChecked(false);
    EXPECT_FALSE(control<InstrumentGauge>("windIndicator")->windOverlay());
}

TEST_F(Instruments, ResetButtons)
{
    control<InstrumentGauge>("headingIndicator")->setHeadingBug(120);
    control<InstrumentGauge>("adfIndicator")->setHeading(40);
    control<InstrumentGauge>("adfIndicator")->setHeadingBug(30);
    // Resets the heading indicator's bug alone: the ADF card must still be at 40.
    control<QPushButton>("headingBugResetButton")->click();
    EXPECT_EQ(control<InstrumentGauge>("headingIndicator")->headingBug(), 0);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("adfIndicator")->heading(), 40);
    // Takes both the ADF card and the ADF bug back to 0.
    control<QPushButton>("adfCardResetButton")->click();
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("adfIndicator")->heading(), 0);
    EXPECT_EQ(control<InstrumentGauge>("adfIndicator")->headingBug(), 0);
}

TEST_F(Instruments, TrackStartsAtTheAircraftAndClearRemovesIt)
{
    const TrailPoints& trail = world().segmentLists.trail();
    control<QCheckBox>("trackCheck")->setChecked(true);
    EXPECT_TRUE(state().trailOn);
    // Ticking the box records the first point at once, with no tick in between.
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 1);
    EXPECT_FLOAT_EQ(trail.point(0).x, 80);
    EXPECT_FLOAT_EQ(trail.point(0).z, 900);

    control<QScrollBar>("speedBar")->setValue(-360);
    for (int i = 0; i < 60; ++i)
        tick();
    // The point laid when the box was ticked and three more from the flight.
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 4);

    control<QCheckBox>("trackCheck")->setChecked(false);
    EXPECT_FALSE(state().trailOn);
    // One long step that would carry the aircraft well on, yet the track does not grow while the
    // box is clear.
    tick(5000);
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 4);

    control<QPushButton>("clearTrackButton")->click();
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 0);
    EXPECT_FALSE(control<QCheckBox>("trackCheck")->isChecked());

    control<QCheckBox>("trackCheck")->setChecked(true);
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 1);
    // The new track starts where the aircraft is now, not at the old start; a point's z holds the
    // aircraft's y.
    EXPECT_FLOAT_EQ(trail.point(0).z, state().aircraftY);
    control<QCheckBox>("trackCheck")->setChecked(false);
    control<QPushButton>("clearTrackButton")->click(); // clearing with the box already clear
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 0);
}
