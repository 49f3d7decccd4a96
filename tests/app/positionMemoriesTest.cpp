#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "instrumentGauge.h"
#include "trainerFixture.h"

using PositionMemories = TrainerFixture;

TEST_F(PositionMemories, RecallBringsBackWhatWasMarked)
{
    form->ScrollBar1->setValue(-240);
    form->stepTurnRate(-1);
    form->stepTurnRate(-1);
    form->obsScroll->setValue(123);
    form->windSpeedScroll->setValue(-25);
    form->windDirScroll->setValue(270);
    form->ADFChk1->setChecked(false);
    form->diChk1->setChecked(true);
    form->TabSet1->setCurrentIndex(1);
    form->zoomBar->setValue(700);
    form->pitchBar->setValue(150);
    tick();
    form->markItems[2]->trigger();
    const SimulationState marked = form->state;

    form->ScrollBar1->setValue(-600);
    form->stepTurnRate(+1);
    form->obsScroll->setValue(10);
    form->windSpeedScroll->setValue(-10);
    form->windDirScroll->setValue(90);
    form->ADFChk1->setChecked(true);
    form->diChk1->setChecked(false);
    form->VORChk2->setChecked(false);
    form->TabSet1->setCurrentIndex(0);
    form->resetViewBtn->click();
    for (int i = 0; i < 40; ++i)
        tick();

    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_FLOAT_EQ(form->state.aircraftX, marked.aircraftX);
    EXPECT_FLOAT_EQ(form->state.aircraftY, marked.aircraftY);
    EXPECT_FLOAT_EQ(form->state.heading, marked.heading);
    EXPECT_FLOAT_EQ(form->state.airspeed, 240);
    EXPECT_EQ(form->ScrollBar1->value(), -240);
    EXPECT_EQ(form->ktsPanel->text(), "240 kts");
    EXPECT_EQ(form->ratePanel->text(), "Rate 2");
    EXPECT_FLOAT_EQ(form->state.turnRate, -6);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 25);
    EXPECT_FLOAT_EQ(form->state.windDirection, 270);
    EXPECT_EQ(form->windSpeedScroll->value(), -25);
    EXPECT_EQ(form->windDirScroll->value(), 270);
    EXPECT_EQ(form->gyro4->WINDspeed(), 25);
    EXPECT_FLOAT_EQ(form->gyro4->Heading(), 270);
    EXPECT_FALSE(form->ADFChk1->isChecked());
    EXPECT_EQ(form->gyro3->InstrumentFlag(), NavFlag::Off);
    EXPECT_TRUE(form->diChk1->isChecked());
    EXPECT_TRUE(form->VORChk2->isChecked());
    EXPECT_EQ(form->TabSet1->currentIndex(), 1);
    EXPECT_EQ(form->state.viewMode, 2);
    EXPECT_EQ(form->zoomBar->value(), 700);
    EXPECT_EQ(form->pitchBar->value(), 150);
    EXPECT_FLOAT_EQ(form->gyro2->Heading(), 123);
    tick();
    EXPECT_FLOAT_EQ(form->state.obsCourse, 123);
    EXPECT_EQ(form->obsScroll->value(), 123);
}

TEST_F(PositionMemories, OneKeyPressRecallsOnceThroughTheKeyHandler)
{
    QSignalSpy menuRecalls(form->recallItems[0], &QAction::triggered);
    form->state.aircraftX = 5000;
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_FLOAT_EQ(form->state.aircraftX, 80);
    EXPECT_EQ(menuRecalls.count(), 0);
}

TEST_F(PositionMemories, NeverMarkedMemoryIsTheStartSituation)
{
    form->ScrollBar1->setValue(-300);
    form->windSpeedScroll->setValue(-40);
    form->vorChk1->setChecked(false);
    form->TabSet1->setCurrentIndex(2);
    form->zoomBar->setValue(3000);
    form->pitchBar->setValue(100);
    form->state.heading = 12;
    form->recallPosition(8);
    EXPECT_FLOAT_EQ(form->state.heading, 200);
    EXPECT_FLOAT_EQ(form->state.aircraftX, 80);
    EXPECT_FLOAT_EQ(form->state.aircraftY, 900);
    EXPECT_FLOAT_EQ(form->state.airspeed, 0);
    EXPECT_EQ(form->ratePanel->text(), "Rate 0");
    EXPECT_FLOAT_EQ(form->state.windSpeed, 0);
    EXPECT_TRUE(form->vorChk1->isChecked());
    EXPECT_TRUE(form->ADFChk1->isChecked());
    EXPECT_TRUE(form->VORChk2->isChecked());
    EXPECT_FALSE(form->diChk1->isChecked());
    EXPECT_EQ(form->state.viewMode, 1);
    EXPECT_EQ(form->zoomBar->value(), 350);
    EXPECT_EQ(form->pitchBar->value(), 167);
}

TEST_F(PositionMemories, WindComesBackWhateverTheBarsShow)
{
    struct Case {
        const char* name;
        int barSpeed, barDirection;
    };
    const Case cases[] = {{"bars elsewhere", 10, 90}, {"bars already there", 25, 270}, {"only speed there", 25, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->windSpeedScroll->setValue(-25);
        form->windDirScroll->setValue(270);
        form->markPosition(1);
        form->windSpeedScroll->setValue(-c.barSpeed);
        form->windDirScroll->setValue(c.barDirection);
        form->recallPosition(1);
        EXPECT_FLOAT_EQ(form->state.windSpeed, 25);
        EXPECT_FLOAT_EQ(form->state.windDirection, 270);
        EXPECT_EQ(form->windSpeedScroll->value(), -25);
        EXPECT_EQ(form->windDirScroll->value(), 270);
    }
}

TEST_F(PositionMemories, MarkKeepsTheLastDrawnCameraAndWholeDegreesOfWind)
{
    form->pitchBar->setValue(140);
    tick(); // drawn with pitch 140
    form->TabSet1->setCurrentIndex(3);
    form->pitchBar->setValue(100); // never drawn: the view is "None"
    tick();
    form->state.windDirection = 123.7f;
    form->markPosition(2);
    const PositionMemory& m = form->state.memory(2);
    EXPECT_FLOAT_EQ(m.viewPitch, 140);
    EXPECT_EQ(m.viewTab, 3);
    EXPECT_EQ(m.windDirection, 123);
}

TEST_F(PositionMemories, RandomWindDirectionOf360LandsOnTheBarEnd)
{
    form->windDirScroll->setValue(100);
    form->Random1Click(); // wind from 360, bars untouched
    form->markPosition(4);
    form->recallPosition(4);
    EXPECT_EQ(form->windDirScroll->value(), 359);
    EXPECT_FLOAT_EQ(form->state.windDirection, 359);
}

TEST_F(PositionMemories, SaveAndRecallTheSpeed)
{
    form->ScrollBar1->setValue(-100);
    form->rclBtn->click(); // nothing saved yet
    EXPECT_FLOAT_EQ(form->state.airspeed, 0);
    EXPECT_EQ(form->ktsPanel->text(), "0 kts");
    EXPECT_EQ(form->userSpeedPanel->text(), "0 kts");

    form->ScrollBar1->setValue(-235);
    form->lrnBtn->click();
    EXPECT_EQ(form->userSpeedPanel->text(), "235 kts");
    form->ScrollBar1->setValue(-20);
    form->recallPosition(1); // memories leave the saved speed alone
    form->rclBtn->click();
    EXPECT_FLOAT_EQ(form->state.airspeed, 235);
    EXPECT_EQ(form->ScrollBar1->value(), -235);
    EXPECT_EQ(form->ktsPanel->text(), "235 kts");
    EXPECT_FLOAT_EQ(form->state.airspeedNmPerSec, 235.0f / 3600);
}
