/*
 * Holds the trainer to one direction of flow: the areas read the simulation through const
 * references, pushing the gauges writes nothing back, and a card the user turned reaches the state
 * with the next tick. The const part is settled when this compiles, the rest by comparing the
 * state's bytes before and after a push. The last test counts clock reads, so that one tick works
 * with one moment in time.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "instrumentPanel.h"
#include "mapWindow.h"
#include "pilotControls.h"
#include "rightColumn.h"
#include "trainerFixture.h"
#include "viewArea.h"

// The areas are handed what they show as const: a write to the simulation does not compile.
static_assert(std::is_constructible_v<InstrumentPanel, const SimulationState&, const DmeRate&, QWidget*>);
static_assert(std::is_constructible_v<RightColumn, const Simulation&, const MachineServices&, QWidget*>);
static_assert(std::is_constructible_v<MapWindow, const SimulationState&, const DmeRate&, const TrailPoints&, QWidget*>);
static_assert(std::is_constructible_v<ViewArea, WorldView&, QWidget*>); // the camera's only, no state

namespace {

// A copy of the object's raw bytes, so a write to any field shows without a list of fields to keep
// up to date. memcpy is defined for trivially copyable types, hence the assertion.
template <typename T> std::array<std::byte, sizeof(T)> bytesOf(const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::array<std::byte, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

using StateFlow = TrainerFixture;

} // namespace

TEST_F(StateFlow, TheGaugePushLeavesTheStateAsItWasAndTheTickTakesTheTurnedCards)
{
    setAirspeed(state(), 120);
    setTurnRateNumber(state(), 1);
    control<QScrollBar>("obsBar")->setValue(100);
    for (int i = 0; i < 10; ++i)
        tick();
    // The cards now stand at 124 and 250 while the state still holds the course of 100 set above,
    // so a push that wrote the card's value back would show.
    control<InstrumentGauge>("vorIndicator")->setHeading(124); // as the mouse does
    control<InstrumentGauge>("windIndicator")->setHeading(250);

    const auto stateBefore = bytesOf(state());
    const auto timeBefore = bytesOf(time());
    control<InstrumentPanel>("instrumentPanel")->pushGauges();
    EXPECT_TRUE(bytesOf(state()) == stateBefore) << "the push wrote the simulation's state";
    EXPECT_TRUE(bytesOf(time()) == timeBefore) << "the push wrote the simulation's time";
    EXPECT_FLOAT_EQ(state().obsCourse, 100);

    // The turned cards survived the push: one tick moves both values into the state and sets the
    // scroll bars to match.
    tick();
    EXPECT_FLOAT_EQ(state().obsCourse, 124);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 124);
    EXPECT_FLOAT_EQ(state().windDirection, 250);
    EXPECT_EQ(control<QScrollBar>("windDirectionBar")->value(), 250);
}

TEST(StateFlowCounter, TheTickReadsTheMillisecondCounterOnce)
{
    FakeMachine machine;
    int reads = 0;
    MachineServices services = machine.services();
    // Put in place before the window is built from these services. The lambda refers to the
    // counter and the machine, so both are declared ahead of the window and outlive it.
    services.milliseconds = [&] {
        ++reads;
        return machine.now;
    };
    const QTemporaryDir home;
    MainWindow window(services, trainerFilesIn(home.path()));
    // With the window's own timer stopped, the ticks called below are what reads the counter.
    window.findChild<QTimer*>("simulatorTimer")->stop();
    window.show();
    machine.stickConnected = false;
    window.findChild<QCheckBox*>("joystickCheck")->setChecked(true); // "no joystick found" stands a while
    for (int i = 0; i < 3; ++i) {
        // Building and showing the window may read the counter too, so each tick is measured by
        // the difference.
        const int before = reads;
        machine.advance(50);
        window.tick();
        EXPECT_EQ(reads - before, 1);
    }
    // The 50 ms the machine advanced before the last tick arrive as a step of 0.05 s.
    EXPECT_FLOAT_EQ(window.simulation().time().stepSeconds, 0.05f);
    EXPECT_TRUE(window.findChild<QLabel*>("notice")->isVisible());
}
