#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "trainerFixture.h"

namespace {

void pressKeypad(QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key, Qt::KeypadModifier);
}

} // namespace

using Trainer = TrainerFixture;

TEST_F(Trainer, StartsWithItsStartValues)
{
    EXPECT_EQ(form->windowTitle(), "Quorvane - v5.0a");
    const SimulationState& s = form->state;
    EXPECT_FLOAT_EQ(s.heading, 200);
    EXPECT_FLOAT_EQ(s.aircraftX, 80);
    EXPECT_FLOAT_EQ(s.aircraftY, 900);
    EXPECT_FLOAT_EQ(s.airspeed, 0);
    EXPECT_FLOAT_EQ(s.windDirection, 360);
    EXPECT_EQ(s.stationIndex, 1);
    EXPECT_EQ(s.vorFlag, 'f');
    EXPECT_EQ(s.viewMode, 1);
    EXPECT_FLOAT_EQ(s.station(3).x, 200);
    EXPECT_FLOAT_EQ(s.station(3).y, 225);
    EXPECT_EQ(form->ratePanel->text(), "Rate 0");
    EXPECT_EQ(form->ktsPanel->text(), "0 kts");
    EXPECT_EQ(form->clkPnl->text(), "00:00:00");
    EXPECT_EQ(form->centralWidget()->size(), QSize(627, 429));
}

TEST_F(Trainer, FirstStepRunsFromTheCreationReading)
{
    tick(730);
    EXPECT_FLOAT_EQ(form->time.stepSeconds, 0.73f);
}

TEST_F(Trainer, ClockCountsSimulatedSecondsAcrossACounterWrap)
{
    clock.now = 0xFFFFFFFFu - 2000;
    form->time.lastTimerMs = clock.now;
    for (int i = 0; i < 3725 * 2; ++i)
        tick(500);
    EXPECT_EQ(form->clkPnl->text(), "01:02:05");
}

TEST_F(Trainer, TurnKeysStepTheRateAndStopAtSixty)
{
    for (int i = 0; i < 61; ++i)
        pressKeypad(form.get(), Qt::Key_6);
    EXPECT_EQ(form->state.turnRateNumber, 60);
    EXPECT_FLOAT_EQ(form->state.turnRate, 180);
    EXPECT_EQ(form->ratePanel->text(), "Rate 60");

    pressKeypad(form.get(), Qt::Key_5);
    pressKeypad(form.get(), Qt::Key_4);
    pressKeypad(form.get(), Qt::Key_4);
    pressKeypad(form.get(), Qt::Key_6);
    EXPECT_FLOAT_EQ(form->state.turnRate, -3);
    EXPECT_EQ(form->ratePanel->text(), "Rate 1");

    form->SpeedButton2->click();
    form->SpeedButton2->click();
    EXPECT_EQ(form->state.turnRateNumber, 1);
    form->SpeedButton5->click();
    EXPECT_EQ(form->ratePanel->text(), "Rate 0");
    form->SpeedButton1->click();
    EXPECT_FLOAT_EQ(form->state.turnRate, -3);
}

TEST_F(Trainer, SpeedKeysMoveTheBarWhichClampsAtItsEnds)
{
    pressKeypad(form.get(), Qt::Key_8);
    EXPECT_EQ(form->ktsPanel->text(), "60 kts");
    EXPECT_EQ(form->ScrollBar1->value(), -60);
    EXPECT_FLOAT_EQ(form->state.airspeedNmPerSec, 60.0f / 3600);

    form->ScrollBar1->setValue(-590);
    EXPECT_FLOAT_EQ(form->state.airspeed, 590);
    pressKeypad(form.get(), Qt::Key_8);
    EXPECT_FLOAT_EQ(form->state.airspeed, 600);
    EXPECT_EQ(form->ktsPanel->text(), "600 kts");
    pressKeypad(form.get(), Qt::Key_8);
    EXPECT_FLOAT_EQ(form->state.airspeed, 600);

    form->ScrollBar1->setValue(-30);
    pressKeypad(form.get(), Qt::Key_2);
    EXPECT_FLOAT_EQ(form->state.airspeed, 0);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->ktsPanel->text(), "0 kts");

    form->ScrollBar1->setValue(-240);
    form->state.joyThrottle = -240;
    pressKeypad(form.get(), Qt::Key_0);
    EXPECT_FLOAT_EQ(form->state.airspeed, 0);
    EXPECT_EQ(form->state.joyThrottle, 0);
    EXPECT_EQ(form->ktsPanel->text(), "0 kts");
}

TEST_F(Trainer, ArrowKeysStopTheAircraftAndMoveIt)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float heading, x, y;
    };
    const Case cases[] = {
        {"up: forward", Qt::Key_Up, Qt::NoModifier, 0, 80, 920},
        {"down: backward", Qt::Key_Down, Qt::NoModifier, 0, 80, 880},
        {"left", Qt::Key_Left, Qt::NoModifier, 0, 100, 900},
        {"right", Qt::Key_Right, Qt::NoModifier, 0, 60, 900},
        {"up at heading 90 goes east", Qt::Key_Up, Qt::NoModifier, 90, 60, 900},
        {"keypad 8 with Num Lock off is the up arrow", Qt::Key_Up, Qt::KeypadModifier, 0, 80, 920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->state.aircraftX = 80;
        form->state.aircraftY = 900;
        form->state.heading = c.heading;
        form->ScrollBar1->setValue(-300);
        pressKeypad(form.get(), Qt::Key_6);
        QTest::keyClick(form.get(), c.key, c.modifiers);
        EXPECT_NEAR(form->state.aircraftX, c.x, 1e-3);
        EXPECT_NEAR(form->state.aircraftY, c.y, 1e-3);
        EXPECT_FLOAT_EQ(form->state.airspeed, 0);
        EXPECT_EQ(form->ScrollBar1->value(), 0);
        EXPECT_EQ(form->ratePanel->text(), "Rate 0");
    }
}

TEST_F(Trainer, NoKeyReachesTheFocusedControl)
{
    form->ScrollBar1->setValue(-300);
    form->ScrollBar1->setFocus();
    QTest::keyClick(form->ScrollBar1, Qt::Key_PageUp);
    QTest::keyClick(form->ScrollBar1, Qt::Key_Home);
    EXPECT_EQ(form->ScrollBar1->value(), -300);
    QTest::keyClick(form->ScrollBar1, Qt::Key_8); // main keyboard: nothing at all
    EXPECT_FLOAT_EQ(form->state.airspeed, 300);
    pressKeypad(form->ScrollBar1, Qt::Key_8);
    EXPECT_FLOAT_EQ(form->state.airspeed, 360);
}

TEST_F(Trainer, AltF4ClosesCtrlF4DoesNot)
{
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Trainer, FlyingTheKeysMovesTheAircraftWithMeasuredTime)
{
    form->state.heading = 0;
    pressKeypad(form.get(), Qt::Key_8); // 60 kts
    pressKeypad(form.get(), Qt::Key_6); // rate one right
    tick(1000);
    EXPECT_NEAR(form->state.heading, 3, 1e-4);
    // It turns first, then flies along the new whole-degree heading.
    EXPECT_NEAR(form->state.aircraftY - 900, std::cos(3 * M_PI / 180) * 60 / 3600 * 160, 1e-4);
    tick(119000); // a stalled machine: one long step, heading folded back
    EXPECT_GE(form->state.heading, 0);
    EXPECT_LT(form->state.heading, 360);
    EXPECT_NEAR(form->state.heading, 0, 1e-2);
}

TEST_F(Trainer, StateStaysInRangeWhateverTheKeys)
{
    const Qt::Key keys[] = {Qt::Key_8, Qt::Key_2, Qt::Key_4, Qt::Key_6, Qt::Key_0, Qt::Key_5};
    uint32_t pick = 12345;
    for (int i = 0; i < 3000; ++i) {
        pick = pick * 1103515245u + 12345u;
        pressKeypad(form.get(), keys[(pick >> 16) % 6]);
        if (i % 7 == 0)
            tick((pick >> 8) % 20000);
        const SimulationState& s = form->state;
        ASSERT_GE(s.airspeed, 0);
        ASSERT_LE(s.airspeed, 600);
        ASSERT_GE(s.turnRateNumber, -60);
        ASSERT_LE(s.turnRateNumber, 60);
        ASSERT_FLOAT_EQ(s.turnRate, 3.0f * s.turnRateNumber);
        ASSERT_EQ(form->ScrollBar1->value(), -static_cast<int>(s.airspeed));
    }
}
