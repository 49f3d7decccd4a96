/*
 * Drives the main window by its keys, buttons and speed bar, and checks that the simulation state
 * and the readouts agree after each step. Time passes only as the tests call tick(), which moves
 * the fixture's clock on and runs a step, so the results can be worked out beforehand. Keys go
 * through Qt's event handling to the window or to a focused control, which shows who takes them.
 * The speed bar holds the airspeed negated, so 60 knots is the value -60.
 */
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "trainerFixture.h"

namespace {

// Sends the key with the keypad modifier, as a digit on the numeric keypad arrives.
void pressKeypad(QWidget* target, Qt::Key key) { QTest::keyClick(target, key, Qt::KeypadModifier); }

} // namespace

using Trainer = TrainerFixture;

TEST_F(Trainer, StartsWithItsStartValues)
{
    EXPECT_EQ(window->windowTitle(), "Quorvane - v5.0a");
    const SimulationState& s = state();
    EXPECT_FLOAT_EQ(s.heading, 200);
    EXPECT_FLOAT_EQ(s.aircraftX, 80);
    EXPECT_FLOAT_EQ(s.aircraftY, 900);
    EXPECT_FLOAT_EQ(s.airspeed, 0);
    EXPECT_FLOAT_EQ(s.windDirection, 360);
    EXPECT_EQ(s.stationIndex, 1);
    EXPECT_EQ(s.vorFlag, NavFlag::From);
    EXPECT_EQ(s.viewMode, ViewMode::Spot);
    EXPECT_FLOAT_EQ(s.station(3).x, 200);
    EXPECT_FLOAT_EQ(s.station(3).y, 225);
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 0");
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "0 kts");
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:00");
    EXPECT_EQ(window->centralWidget()->size(), QSize(627, 429));
}

TEST_F(Trainer, FirstStepRunsFromTheCreationReading)
{
    // The step is measured from a reading taken when the window was made. Measured from zero or
    // skipped, it would not be 0.73 s.
    tick(730);
    EXPECT_FLOAT_EQ(time().stepSeconds, 0.73f);
}

TEST_F(Trainer, ClockCountsSimulatedSecondsAcrossACounterWrap)
{
    // The 32-bit millisecond count passes its end on the fifth tick. Unsigned subtraction still
    // gives 500 ms there, so the clock must not jump.
    machine.now = 0xFFFFFFFFu - 2000;
    // The last reading moves along with the clock, or the first step would span the whole leap.
    time().lastTimerMs = machine.now;
    // Two ticks of half a second for each of 3725 seconds: 1 hour, 2 minutes and 5 seconds.
    for (int i = 0; i < 3725 * 2; ++i)
        tick(500);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "01:02:05");
}

TEST_F(Trainer, TurnKeysStepTheRateAndStopAtSixty)
{
    // One press more than the limit. Each step is 3 degrees a second, so rate 60 is 180.
    for (int i = 0; i < 61; ++i)
        pressKeypad(window.get(), Qt::Key_6);
    EXPECT_EQ(state().turnRateNumber, 60);
    EXPECT_FLOAT_EQ(state().turnRate, 180);
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 60");

    // From 0 two steps left give -2 and one right gives -1: the turn is -3 degrees a second, while
    // the readout leaves out the sign.
    pressKeypad(window.get(), Qt::Key_5);
    pressKeypad(window.get(), Qt::Key_4);
    pressKeypad(window.get(), Qt::Key_4);
    pressKeypad(window.get(), Qt::Key_6);
    EXPECT_FLOAT_EQ(state().turnRate, -3);
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 1");

    // The buttons step the same number as the keys: from -1, two clicks right pass through 0 to 1.
    control<QToolButton>("turnRightButton")->click();
    control<QToolButton>("turnRightButton")->click();
    EXPECT_EQ(state().turnRateNumber, 1);
    control<QToolButton>("straightButton")->click();
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 0");
    control<QToolButton>("turnLeftButton")->click();
    EXPECT_FLOAT_EQ(state().turnRate, -3);
}

TEST_F(Trainer, SpeedKeysMoveTheBarWhichClampsAtItsEnds)
{
    pressKeypad(window.get(), Qt::Key_8);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "60 kts");
    EXPECT_EQ(control<QScrollBar>("speedBar")->value(), -60);
    EXPECT_FLOAT_EQ(state().airspeedNmPerSec, 60.0f / 3600);

    // A press adds 60 knots, which from 590 would give 650; the bar's end holds it at 600.
    control<QScrollBar>("speedBar")->setValue(-590);
    EXPECT_FLOAT_EQ(state().airspeed, 590);
    pressKeypad(window.get(), Qt::Key_8);
    EXPECT_FLOAT_EQ(state().airspeed, 600);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "600 kts");
    pressKeypad(window.get(), Qt::Key_8);
    EXPECT_FLOAT_EQ(state().airspeed, 600);

    // 30 less 60 would be below zero, and the airspeed stops at 0.
    control<QScrollBar>("speedBar")->setValue(-30);
    pressKeypad(window.get(), Qt::Key_2);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(control<QScrollBar>("speedBar")->value(), 0);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "0 kts");

    control<QScrollBar>("speedBar")->setValue(-240);
    // Key 0 has to clear the joystick's throttle along with the airspeed, so it is given a value
    // to lose.
    state().joyThrottle = -240;
    pressKeypad(window.get(), Qt::Key_0);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(state().joyThrottle, 0);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "0 kts");
}

TEST_F(Trainer, ArrowKeysStopTheAircraftAndMoveIt)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float heading, x, y;
    };
    // A press moves the aircraft 20 units relative to its heading. World x grows to the west, so
    // at heading 0 left is +20 in x, and at heading 90 forward is -20.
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
        state().aircraftX = 80;
        state().aircraftY = 900;
        state().heading = c.heading;
        // Speed and a turn are set before each key, so that the stop it causes can be seen.
        control<QScrollBar>("speedBar")->setValue(-300);
        pressKeypad(window.get(), Qt::Key_6);
        QTest::keyClick(window.get(), c.key, c.modifiers);
        EXPECT_NEAR(state().aircraftX, c.x, 1e-3);
        EXPECT_NEAR(state().aircraftY, c.y, 1e-3);
        EXPECT_FLOAT_EQ(state().airspeed, 0);
        EXPECT_EQ(control<QScrollBar>("speedBar")->value(), 0);
        EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 0");
    }
}

TEST_F(Trainer, FlightKeysNeverReachTheFocusedControlAndOtherKeysDo)
{
    auto* speedBar = control<QScrollBar>("speedBar");
    speedBar->setValue(-300);
    speedBar->setFocus();
    pressKeypad(speedBar, Qt::Key_8);
    EXPECT_FLOAT_EQ(state().airspeed, 360);
    EXPECT_EQ(speedBar->value(), -360);
    QTest::keyClick(speedBar, Qt::Key_Down); // the bar's own step, had it reached the bar
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(speedBar->value(), 0);
    QTest::keyClick(speedBar, Qt::Key_PageUp); // not the trainer's: the bar takes it
    // One page of the bar is 60, and the airspeed follows the bar when the bar itself takes the
    // key.
    EXPECT_EQ(speedBar->value(), -60);
    EXPECT_FLOAT_EQ(state().airspeed, 60);
}

TEST_F(Trainer, AltF4ClosesCtrlF4DoesNot)
{
    // The two combinations that must not close the window come first, while it is still open to
    // show it.
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Trainer, FlyingTheKeysMovesTheAircraftWithMeasuredTime)
{
    state().heading = 0;
    pressKeypad(window.get(), Qt::Key_8); // 60 kts
    pressKeypad(window.get(), Qt::Key_6); // rate one right
    tick(1000);
    // One second at rate one is 3 degrees.
    EXPECT_NEAR(state().heading, 3, 1e-4);
    // It turns first, then flies along the new whole-degree heading.
    EXPECT_NEAR(state().aircraftY - 900, std::cos(3 * std::numbers::pi / 180) * 60 / 3600 * state().speedScale, 1e-4);
    // With the second already flown this makes 120 s, at 3 degrees each a full circle of 360.
    tick(119000); // a stalled machine, flown in pieces: heading folded back
    EXPECT_GE(state().heading, 0);
    EXPECT_LT(state().heading, 360);
    // The shorter way round to north, since rounding may leave the heading at 359.99 as well as at
    // 0.01.
    EXPECT_LT(std::min(state().heading, 360 - state().heading), 1e-2); // back to north
}

TEST_F(Trainer, StateStaysInRangeWhateverTheKeys)
{
    const Qt::Key keys[] = {Qt::Key_8, Qt::Key_2, Qt::Key_4, Qt::Key_6, Qt::Key_0, Qt::Key_5};
    // A fixed start gives the same keys on every run, so a failure can be repeated. The choices
    // use the higher bits, because the lowest bits of such a generator repeat after a few steps.
    uint32_t pick = 12345;
    for (int i = 0; i < 3000; ++i) {
        pick = pick * 1103515245u + 12345u;
        pressKeypad(window.get(), keys[(pick >> 16) % 6]);
        if (i % 7 == 0)
            tick((pick >> 8) % 20000);
        const SimulationState& s = state();
        ASSERT_GE(s.airspeed, 0);
        ASSERT_LE(s.airspeed, 600);
        ASSERT_GE(s.turnRateNumber, -60);
        ASSERT_LE(s.turnRateNumber, 60);
        ASSERT_FLOAT_EQ(s.turnRate, 3.0f * s.turnRateNumber);
        ASSERT_EQ(control<QScrollBar>("speedBar")->value(), -static_cast<int>(s.airspeed));
    }
}
