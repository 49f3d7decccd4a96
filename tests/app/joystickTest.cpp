/*
 * Flies the main window with a scripted stick and checks centring, dead zones, throttle, buttons
 * and the loss or arrival of a stick. A test puts a reading into machine.stick, and the ticks that
 * follow act on it. Ticking the joystick box takes the reading of that moment as the centre and
 * the current speed as the throttle, so both must be in place beforehand. expectConsistent then
 * checks that bar, state and readouts agree.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "trainerFixture.h"

namespace {

constexpr uint16_t restX = 280; // a rest position a little off the scale's middle
constexpr uint16_t restY = 240;
// A reading without this number counts as no stick, and a different number as another stick.
constexpr uint32_t pluggedIn = 1; // the connection of the stick the tests fly

// The main window flown by a scripted stick; the box is ticked with the stick at rest.
struct Joystick : TrainerFixture {
    Joystick() { machine.stick = {restX, restY, false, false, pluggedIn}; }

    // The stick and the speed bar are set before the box is ticked, because ticking reads both. On
    // a box that is already ticked setChecked does nothing, so a test that engages again has to
    // untick it first.
    void engage(float knots = 0)
    {
        machine.stick = {restX, restY, false, false, pluggedIn};
        control<QScrollBar>("speedBar")->setValue(-static_cast<int>(knots));
        control<QCheckBox>("joystickCheck")->setChecked(true);
    }

    // The reading stays in place after the last tick, until a test sets another.
    void hold(JoystickReading reading, int ticks)
    {
        machine.stick = reading;
        for (int i = 0; i < ticks; ++i)
            tick();
    }

    // What every joystick step must leave behind, whatever the stick did.
    void expectConsistent() const
    {
        const SimulationState& s = state();
        // The throttle is kept negated like the bar: 240 knots is -240 in both.
        EXPECT_EQ(control<QScrollBar>("speedBar")->value(), s.joyThrottle);
        EXPECT_FLOAT_EQ(s.airspeed, -s.joyThrottle);
        EXPECT_FLOAT_EQ(s.airspeedNmPerSec, s.airspeed / 3600);
        EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), QString::number(-s.joyThrottle) + " kts");
        EXPECT_FLOAT_EQ(s.turnRate, 3.0f * s.turnRateNumber);
        // The sign of the rate gives the direction of the turn, which the readout leaves out.
        EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), QString("Rate %1").arg(std::abs(s.turnRateNumber)));
    }
};

// A reading offset from the rest position. dx must not go below -280 nor dy below -240, or the
// cast to an unsigned type would wrap.
JoystickReading at(int dx, int dy, bool button1 = false, bool button2 = false)
{
    return {static_cast<uint16_t>(restX + dx), static_cast<uint16_t>(restY + dy), button1, button2, pluggedIn};
}

void pressKeypad(QWidget* target, Qt::Key key) { QTest::keyClick(target, key, Qt::KeypadModifier); }

} // namespace

TEST_F(Joystick, TickingTheBoxCentresTheStickAndKeepsTheSpeed)
{
    engage(240);
    EXPECT_EQ(state().joyCentreX, restX);
    EXPECT_EQ(state().joyCentreY, restY);
    EXPECT_EQ(state().joyThrottle, -240);
    // A centred stick must hold the speed over several ticks, not just the first.
    hold(at(0, 0), 3);
    EXPECT_FLOAT_EQ(state().airspeed, 240);
    EXPECT_EQ(state().turnRateNumber, 0);
    expectConsistent();
}

TEST_F(Joystick, SidewaysStickTurnsAtRateOneBeyondTheDeadZone)
{
    struct Case {
        const char* name;
        int dx;
        int turnRateNumber;
    };
    // The offsets 49 and 50 are the two sides of the dead zone's edge. From the rest at 280, full
    // right reaches 511 and full left reaches 0.
    const Case cases[] = {
        {"49 right", 49, 0}, {"50 right", 50, 1},  {"full right", 231, 1},
        {"49 left", -49, 0}, {"50 left", -50, -1}, {"full left", -280, -1},
    };
    engage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(at(c.dx, 0), 1);
        EXPECT_EQ(state().turnRateNumber, c.turnRateNumber);
        expectConsistent();
    }
}

TEST_F(Joystick, ForeAndAftStickMovesTheThrottleTenKnotsATick)
{
    struct Case {
        const char* name;
        float startKnots;
        int dy;
        int ticks;
        int knots;
    };
    // Forward is a negative dy. Ten ticks of ten knots give 100, four ticks back take 240 to 200,
    // and 580 reaches the 600 stop after two of its five ticks.
    const Case cases[] = {
        {"30 forward is inside the dead zone", 0, -30, 10, 0},
        {"31 forward from rest", 0, -31, 10, 100},
        {"forward stops at 600", 580, -100, 5, 600},
        {"30 back is inside the dead zone", 240, 30, 10, 240},
        {"31 back slows down", 240, 31, 4, 200},
        {"back stops at 0", 20, 100, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unticked first, so that engage really ticks the box and takes the case's start speed as
        // the new throttle.
        control<QCheckBox>("joystickCheck")->setChecked(false);
        engage(c.startKnots);
        hold(at(0, c.dy), c.ticks);
        EXPECT_FLOAT_EQ(state().airspeed, c.knots);
        expectConsistent();
    }
}

TEST_F(Joystick, SecondButtonTurnsTheObsInsteadAndStopsAtTheEnds)
{
    engage(240);
    control<QScrollBar>("obsBar")->setValue(5);
    // With the second button held, forward takes ten degrees off the course a tick. From 5 it
    // stops at 0 and does not go round to 355.
    hold(at(0, -31, false, true), 1);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 0);
    hold(at(0, -31, false, true), 3);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 0);
    EXPECT_FLOAT_EQ(state().obsCourse, 0);

    control<QScrollBar>("obsBar")->setValue(355);
    hold(at(0, 30, false, true), 3);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 355);
    // 355 + 10 would be 365, so the bar stops at 359; the 30 just before was still inside the dead
    // zone.
    hold(at(0, 31, false, true), 1);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 359);
    EXPECT_FLOAT_EQ(state().obsCourse, 359);

    // The stick left its dead zone several times, yet with the button held none of that reached
    // the throttle.
    EXPECT_FLOAT_EQ(state().airspeed, 240);
    expectConsistent();
}

TEST_F(Joystick, FirstButtonTogglesTheOmniDisplayOncePerPress)
{
    engage();
    const auto omniVisible = [this] { return world().segmentLists[omniDisplayList].visible; };
    // Held for 20 ticks, the button counts as one press; it has to be seen released before it can
    // toggle again.
    hold(at(0, 0, true), 20);
    EXPECT_TRUE(control<QCheckBox>("omniCheck")->isChecked());
    EXPECT_TRUE(omniVisible());
    hold(at(0, 0), 1);
    EXPECT_TRUE(control<QCheckBox>("omniCheck")->isChecked());
    hold(at(0, 0, true), 5);
    EXPECT_FALSE(control<QCheckBox>("omniCheck")->isChecked());
    EXPECT_FALSE(omniVisible());
}

TEST_F(Joystick, KeysLastOnlyUntilTheNextTickButKeypadZeroHolds)
{
    engage(240);
    pressKeypad(window.get(), Qt::Key_8);
    pressKeypad(window.get(), Qt::Key_6);
    pressKeypad(window.get(), Qt::Key_6);
    // One press of 8 adds 60 knots to the 240, and the two presses of 6 add up to rate 2.
    EXPECT_FLOAT_EQ(state().airspeed, 300);
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 2");
    hold(at(0, 0), 1);
    // The tick sets speed and turn from the stick again: the throttle still says 240 and the
    // centred stick says no turn.
    EXPECT_FLOAT_EQ(state().airspeed, 240);
    EXPECT_EQ(state().turnRateNumber, 0);
    expectConsistent();

    pressKeypad(window.get(), Qt::Key_0);
    // Keypad 0 must bring the throttle to 0 too, or the next tick would restore 240.
    hold(at(0, 0), 3);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    expectConsistent();
}

TEST_F(Joystick, AStickThatVanishesMidFlightLeavesTheAircraftSteady)
{
    engage(100);
    hold(at(60, -40, true), 5);
    EXPECT_EQ(state().turnRateNumber, 1);
    // Five ticks of ten knots on top of 100.
    EXPECT_FLOAT_EQ(state().airspeed, 150);
    EXPECT_TRUE(control<QCheckBox>("omniCheck")->isChecked());

    // Pulled out: the reader gives the scale's middle and no connection.
    hold({centredCounts, centredCounts}, 10);
    EXPECT_EQ(state().turnRateNumber, 0);
    EXPECT_FLOAT_EQ(state().airspeed, 150);
    EXPECT_TRUE(control<QCheckBox>("omniCheck")->isChecked());
    // With the stick gone the button counts as released, so a later press is taken as a new one.
    EXPECT_FALSE(time().joyButtonLatch);
    expectConsistent();
}

TEST_F(Joystick, AStickPluggedInWhileTheBoxIsTickedFliesNothingUntilMoved)
{
    struct Case {
        const char* name;
        JoystickReading whenTicked; // what the reader gave as the box was ticked
        JoystickReading noStick;    // then, with no stick open
        JoystickReading arriving;   // the new stick at rest
    };
    const JoystickReading pulledOut{centredCounts, centredCounts};
    // In both cases the stick arrives well away from the centre taken when the box was ticked.
    // Measured from that old centre, 120 to the right would turn and 100 forward would open the
    // throttle.
    const Case cases[] = {
        {"first stick at the middle after an idle reading",
         {0, 0},
         {0, 0},
         {centredCounts, centredCounts, false, false, 1}},
        {"re-plugged at an offset", at(0, 0), pulledOut, {restX + 120, restY - 100, false, false, pluggedIn + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control<QCheckBox>("joystickCheck")->setChecked(false);
        control<QScrollBar>("speedBar")->setValue(-300);
        machine.stick = c.whenTicked;
        control<QCheckBox>("joystickCheck")->setChecked(true);
        hold(c.noStick, 5);
        EXPECT_EQ(state().turnRateNumber, 0);
        // Long enough to expose a wrong centre: at ten knots a tick, 300 would run up to the 600
        // stop.
        hold(c.arriving, 40);
        EXPECT_EQ(state().turnRateNumber, 0);
        EXPECT_FLOAT_EQ(state().airspeed, 300);
        expectConsistent();

        JoystickReading moved = c.arriving;
        // 60 from the new rest position is past the dead zone, so the turn shows that the stick is
        // flown from its own centre.
        moved.x = static_cast<uint16_t>(moved.x + 60);
        hold(moved, 1);
        EXPECT_EQ(state().turnRateNumber, 1);
    }
}

TEST_F(Joystick, UntickingLeavesSpeedAndTurnAndTickingAgainRecentres)
{
    engage();
    hold(at(50, -31), 3);
    control<QCheckBox>("joystickCheck")->setChecked(false);
    // With the box clear the stick is not followed, so rate 1 and the 30 knots from three ticks
    // both stay.
    hold(at(-100, -100), 3);
    EXPECT_EQ(state().turnRateNumber, 1);
    EXPECT_FLOAT_EQ(state().airspeed, 30);

    // Ticked directly and not through engage, which would move the stick back to rest. The held
    // position becomes the new centre, so the same reading now means no turn.
    control<QCheckBox>("joystickCheck")->setChecked(true);
    EXPECT_EQ(state().joyCentreX, restX - 100);
    hold(at(-100, -100), 3);
    EXPECT_EQ(state().turnRateNumber, 0);
    EXPECT_FLOAT_EQ(state().airspeed, 30);
    expectConsistent();
}

TEST_F(Joystick, NoStickUnticksTheBoxAndSaysSoForAFewSeconds)
{
    machine.stickConnected = false;
    QCheckBox* box = control<QCheckBox>("joystickCheck");
    QLabel* notice = control<QLabel>("notice");
    EXPECT_FALSE(notice->isVisible());
    box->setChecked(true);
    // The box unticks itself while setChecked is still running.
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "no joystick found");
    tick(3000);
    EXPECT_TRUE(notice->isVisible());
    // 4000 in all since the notice appeared, which is past its time; at 3000 it still showed.
    tick(1000);
    EXPECT_FALSE(notice->isVisible());

    machine.stickConnected = true; // plugged in later
    engage(120);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(state().joyCentreX, restX);
    EXPECT_FALSE(notice->isVisible());
    hold(at(60, 0), 1);
    EXPECT_EQ(state().turnRateNumber, 1);
}
