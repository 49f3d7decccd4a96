/*
 * Starts random situations, picks stations and resets the clock through the window's menu items,
 * keys and buttons, and checks the simulation state against the controls. Two tests seed the
 * simulation's generator first, which makes their draws repeatable.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "trainerFixture.h"

using RandomPositions = TrainerFixture;

TEST_F(RandomPositions, KnownSeedGivesAKnownSituation)
{
    // Must come before the trigger. The values below hold for this seed and the present order of
    // draws; drawing in another order changes them.
    window->simulation().random().setSeed(0);
    control<QAction>("randomWithWindItem")->trigger();
    EXPECT_FLOAT_EQ(state().obsCourse, 2);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 2);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("vorIndicator")->heading(), 2);
    EXPECT_FLOAT_EQ(state().heading, 12);
    EXPECT_FLOAT_EQ(state().aircraftX, 688);
    EXPECT_FLOAT_EQ(state().aircraftY, 162);
    EXPECT_FLOAT_EQ(state().windSpeed, 5);
    EXPECT_FLOAT_EQ(state().windDirection, 240);
}

// The draws' ranges are the simulation's (tests/sim); the window adds its keys and controls.
TEST_F(RandomPositions, TheKeysStartOneAndTheControlsFollow)
{
    control<QScrollBar>("speedBar")->setValue(-300);
    control<QScrollBar>("windSpeedBar")->setValue(-30);
    control<QScrollBar>("windDirectionBar")->setValue(45);
    for (int i = 0; i < 20; ++i) {
        // Even rounds press F9 and odd ones F10, so from the third round on F9 also has to clear
        // the wind that the round before brought.
        const bool withWind = i % 2 == 1;
        QTest::keyClick(window.get(), withWind ? Qt::Key_F10 : Qt::Key_F9);
        ASSERT_FLOAT_EQ(state().airspeed, 0);
        ASSERT_EQ(control<QLabel>("airspeedReadout")->text(), "0 kts");
        ASSERT_EQ(control<QScrollBar>("obsBar")->value(), static_cast<int>(state().obsCourse));
        // The gauge holds whole knots, so the state's value is cut to an integer before comparing.
        ASSERT_EQ(control<InstrumentGauge>("windIndicator")->windSpeed(), static_cast<int16_t>(state().windSpeed));
        if (!withWind) {
            ASSERT_FLOAT_EQ(state().windSpeed, 0);
        }
    }
    // The speed bar follows the stop; the wind bars keep their places, and moving one re-applies
    // the wind the two bars show.
    EXPECT_EQ(control<QScrollBar>("speedBar")->value(), 0);
    EXPECT_EQ(control<QScrollBar>("windSpeedBar")->value(), -30);
    control<QScrollBar>("windDirectionBar")->setValue(50);
    EXPECT_FLOAT_EQ(state().windSpeed, 30);
    EXPECT_FLOAT_EQ(state().windDirection, 50);
}

TEST_F(RandomPositions, ExactlyOneStationIsChecked)
{
    // One digit per item, 1 for checked, in the order station 1, station 2, random: "010" means
    // that only station 2 is checked.
    const auto checks = [this] {
        return QString("%1%2%3")
            .arg(control<QAction>("station1Item")->isChecked())
            .arg(control<QAction>("station2Item")->isChecked())
            .arg(control<QAction>("randomStationItem")->isChecked());
    };
    EXPECT_EQ(checks(), "100");
    control<QAction>("station2Item")->trigger();
    EXPECT_EQ(checks(), "010");
    EXPECT_EQ(state().stationIndex, 2);
    control<QAction>("station2Item")->trigger(); // choosing the checked item again keeps it checked
    EXPECT_EQ(checks(), "010");

    window->simulation().random().setSeed(7);
    control<QAction>("randomStationItem")->trigger();
    EXPECT_EQ(checks(), "001");
    EXPECT_EQ(state().stationIndex, 3);
    const StationPosition first = state().station(3);
    // Leaving the random station and choosing it again has to draw a new place. With the seed
    // fixed, the two draws cannot turn out equal by chance in some runs only.
    control<QAction>("station1Item")->trigger();
    control<QAction>("randomStationItem")->trigger();
    EXPECT_NE(state().station(3).x, first.x);
    for (int i = 0; i < 500; ++i) {
        control<QAction>("randomStationItem")->trigger();
        const StationPosition& s = state().station(3);
        ASSERT_GE(s.x, 200);
        ASSERT_LE(s.x, 2199);
        ASSERT_GE(s.y, 200);
        ASSERT_LE(s.y, 2199);
    }
    // The distance is brought up to date by a tick, so one has to follow the last draw. It is in
    // the units of the coordinates.
    tick();
    EXPECT_FLOAT_EQ(state().stationDistance,
                    std::hypot(state().aircraftX - state().station(3).x, state().aircraftY - state().station(3).y));
}

TEST_F(RandomPositions, ClockResetCountsOnFromZero)
{
    // 100 ticks of 100 ms make 10 seconds.
    for (int i = 0; i < 100; ++i)
        tick(100);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:10");
    control<QPushButton>("clockResetButton")->click();
    tick(100);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:00");
    // Now 1.1 s after the reset; the readout drops the fraction.
    tick(1000);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:01");
}
