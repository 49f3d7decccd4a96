#include <gtest/gtest.h>

#include "instrumentGauge.h"
#include "trainerFixture.h"

using InstrumentPanel = TrainerFixture;

TEST_F(InstrumentPanel, GaugesStartWithTheirDesignSettings)
{
    EXPECT_EQ(form->gyro1->Instrument(), InstrumentKind::HeadingIndicator);
    EXPECT_EQ(form->gyro1->AircraftColor(), clOrange);
    EXPECT_EQ(form->gyro2->Instrument(), InstrumentKind::Vor);
    EXPECT_EQ(form->gyro2->InstrumentFlag(), NavFlag::To);
    EXPECT_TRUE(form->gyro2->VORoverlay());
    EXPECT_TRUE(form->gyro2->DMEoverlay());
    EXPECT_EQ(form->gyro3->Instrument(), InstrumentKind::Adf);
    EXPECT_EQ(form->gyro3->InstrumentFlag(), NavFlag::On);
    EXPECT_TRUE(form->gyro3->mouseRmovesHeading());
    EXPECT_EQ(form->gyro4->Instrument(), InstrumentKind::Wind);
    EXPECT_TRUE(form->gyro4->WINDoverlay());
    EXPECT_EQ(form->gyro4->size(), QSize(100, 55));
    EXPECT_EQ(form->gyro3->Hint(), "Left mouse - jeading bug, Right mouse - heading");
}

TEST_F(InstrumentPanel, TickPushesTheStateIntoTheGauges)
{
    form->state.aircraftX = 150;
    form->state.aircraftY = 150 - 320; // two miles south of station 1
    form->state.heading = 10;
    tick();
    EXPECT_FLOAT_EQ(form->gyro1->Heading(), 10);
    EXPECT_FLOAT_EQ(form->state.stationBearing, 0);
    EXPECT_FLOAT_EQ(form->gyro3->ADFbearing(), 350);
    EXPECT_FLOAT_EQ(form->gyro2->DMEdistance(), 2);
    EXPECT_EQ(form->gyro2->InstrumentFlag(), NavFlag::To);
    EXPECT_FLOAT_EQ(form->gyro1->ADFbearing(), 0); // no overlay: the DI gets no bearing
    // The wind gauge's card starts at 0 and leads: the state's 360 becomes 0.
    EXPECT_FLOAT_EQ(form->state.windDirection, 0);
}

TEST_F(InstrumentPanel, SwitchesGateThePush)
{
    form->state.aircraftX = 150;
    form->state.aircraftY = -170;
    form->obsScroll->setValue(20); // station bears 0: 20 degrees left of the course
    tick();
    EXPECT_NEAR(form->gyro2->VORdelta(), 20, 1e-4);

    form->vorChk1->setChecked(false);
    EXPECT_EQ(form->gyro2->InstrumentFlag(), NavFlag::Off);
    EXPECT_FLOAT_EQ(form->gyro2->VORdelta(), 0);
    form->state.aircraftX = 300;
    tick();
    EXPECT_EQ(form->gyro2->InstrumentFlag(), NavFlag::Off);
    EXPECT_FLOAT_EQ(form->gyro2->VORdelta(), 0);
    form->vorChk1->setChecked(true);
    tick();
    EXPECT_NE(form->gyro2->InstrumentFlag(), NavFlag::Off);

    form->ADFChk1->setChecked(false);
    EXPECT_EQ(form->gyro3->InstrumentFlag(), NavFlag::Off);
    form->state.heading = 90;
    tick();
    EXPECT_FLOAT_EQ(form->gyro3->ADFbearing(), 0);
    form->ADFChk1->setChecked(true);
    EXPECT_EQ(form->gyro3->InstrumentFlag(), NavFlag::On);
    tick();
    EXPECT_FLOAT_EQ(form->gyro3->ADFbearing(), form->state.relativeBearing);

    const float lastDme = form->gyro2->DMEdistance();
    form->VORChk2->setChecked(false);
    EXPECT_FALSE(form->gyro2->DMEoverlay());
    form->state.aircraftY -= 800;
    tick();
    EXPECT_FLOAT_EQ(form->gyro2->DMEdistance(), lastDme);
}

TEST_F(InstrumentPanel, OverlayAdfShowsAtOnce)
{
    form->state.heading = 0;
    form->state.aircraftX = 150;
    form->state.aircraftY = 300; // station due south
    tick();
    form->diChk1->setChecked(true);
    EXPECT_TRUE(form->gyro1->ADFoverlay());
    EXPECT_FLOAT_EQ(form->gyro1->ADFbearing(), 180);
}

TEST_F(InstrumentPanel, TurnedVorCardBecomesTheCourseAfterTheNavigation)
{
    form->obsScroll->setValue(100);
    form->state.aircraftX = 150;
    form->state.aircraftY = -170; // station bears 0
    tick();
    form->gyro2->SetHeading(124); // as the mouse does
    tick();
    EXPECT_FLOAT_EQ(form->state.obsCourse, 124);
    EXPECT_EQ(form->obsScroll->value(), 124);
    EXPECT_NEAR(form->state.vorDeviation, 80, 1e-4); // computed with the old course, 100
    tick();
    EXPECT_NEAR(form->state.vorDeviation, 56, 1e-4);
}

TEST_F(InstrumentPanel, BarsRaiseTheirHandlersOnlyOnChangeInsideTheCaller)
{
    form->obsScroll->setValue(45);
    EXPECT_FLOAT_EQ(form->state.obsCourse, 45);
    EXPECT_FLOAT_EQ(form->gyro2->Heading(), 45);
    form->state.obsCourse = 7; // a handler run would overwrite this
    form->obsScroll->setValue(45);
    EXPECT_FLOAT_EQ(form->state.obsCourse, 7);
    form->obsScroll->setValue(500);
    EXPECT_EQ(form->obsScroll->value(), 359);
    EXPECT_FLOAT_EQ(form->state.obsCourse, 359);
}

TEST_F(InstrumentPanel, WindBarsSetTheWindThroughBothBars)
{
    form->windSpeedScroll->setValue(-100);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 100);
    EXPECT_FLOAT_EQ(form->state.windSpeedNmPerSec, 100.0f / 3600);
    EXPECT_EQ(form->gyro4->WINDspeed(), 100);
    form->windSpeedScroll->setValue(-250);
    EXPECT_EQ(form->windSpeedScroll->value(), -100);

    form->windDirScroll->setValue(270);
    EXPECT_FLOAT_EQ(form->state.windDirection, 270);
    EXPECT_FLOAT_EQ(form->gyro4->Heading(), 270);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 100);

    form->setWind(25, 90); // set elsewhere: the bars keep their places
    EXPECT_EQ(form->windSpeedScroll->value(), -100);
    form->windDirScroll->setValue(200);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 100); // the bar's speed, not the one set
    form->windSpeedScroll->setValue(0);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 0);
    EXPECT_EQ(form->gyro4->WINDspeed(), 0);

    form->windChk->setChecked(false);
    EXPECT_FALSE(form->gyro4->WINDoverlay());
}

TEST_F(InstrumentPanel, ResetButtons)
{
    form->gyro1->SetHeadingBug(120);
    form->gyro3->SetHeading(40);
    form->gyro3->SetHeadingBug(30);
    form->diBtn->click();
    EXPECT_EQ(form->gyro1->HeadingBug(), 0);
    EXPECT_FLOAT_EQ(form->gyro3->Heading(), 40);
    form->adfBtn->click();
    EXPECT_FLOAT_EQ(form->gyro3->Heading(), 0);
    EXPECT_EQ(form->gyro3->HeadingBug(), 0);
}

TEST_F(InstrumentPanel, TrackStartsAtTheAircraftAndClearRemovesIt)
{
    const SegmentList& trail = form->world.segmentLists[trailList];
    form->trailChk->setChecked(true);
    EXPECT_TRUE(form->state.trailOn);
    ASSERT_EQ(form->world.segmentLists.nodeCount(trailList), 1);
    EXPECT_TRUE(trail.visible);
    EXPECT_FLOAT_EQ(trail.head->worldX1, 80);
    EXPECT_FLOAT_EQ(trail.head->worldZ2, 900);

    form->ScrollBar1->setValue(-360);
    for (int i = 0; i < 60; ++i)
        tick();
    EXPECT_EQ(form->world.segmentLists.nodeCount(trailList), 4);

    form->trailChk->setChecked(false);
    EXPECT_FALSE(form->state.trailOn);
    tick(5000);
    EXPECT_EQ(form->world.segmentLists.nodeCount(trailList), 4);
    EXPECT_TRUE(trail.visible);

    form->trailBtn->click();
    EXPECT_EQ(form->world.segmentLists.nodeCount(trailList), 0);
    EXPECT_FALSE(trail.visible);
    EXPECT_FALSE(form->trailChk->isChecked());

    form->trailChk->setChecked(true);
    ASSERT_EQ(form->world.segmentLists.nodeCount(trailList), 1);
    EXPECT_FLOAT_EQ(trail.head->worldZ1, form->state.aircraftY);
    form->trailChk->setChecked(false);
    form->trailBtn->click(); // clearing with the box already clear
    EXPECT_EQ(form->world.segmentLists.nodeCount(trailList), 0);
}
