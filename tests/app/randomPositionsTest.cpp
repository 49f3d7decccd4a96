#include <QTest>
#include <gtest/gtest.h>

#include "randomGenerator.h"
#include "instrumentGauge.h"
#include "trainerFixture.h"

using RandomPositions = TrainerFixture;

TEST_F(RandomPositions, KnownSeedGivesAKnownSituation)
{
    setRandomSeed(0);
    form->RandomwithWind1Click();
    EXPECT_FLOAT_EQ(form->state.obsCourse, 2);
    EXPECT_EQ(form->obsScroll->value(), 2);
    EXPECT_FLOAT_EQ(form->gyro2->Heading(), 2);
    EXPECT_FLOAT_EQ(form->state.heading, 12);
    EXPECT_FLOAT_EQ(form->state.aircraftX, 688);
    EXPECT_FLOAT_EQ(form->state.aircraftY, 162);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 5);
    EXPECT_FLOAT_EQ(form->state.windDirection, 240);
}

TEST_F(RandomPositions, DrawsStayInTheirRanges)
{
    form->ScrollBar1->setValue(-300);
    form->windSpeedScroll->setValue(-30);
    form->windDirScroll->setValue(45);
    form->stepTurnRate(+1);
    for (int i = 0; i < 2000; ++i) {
        const bool withWind = i % 2 == 1;
        QTest::keyClick(form.get(), withWind ? Qt::Key_F10 : Qt::Key_F9);
        const SimulationState& s = form->state;
        const int course = static_cast<int>(s.obsCourse);
        ASSERT_EQ(course % 2, 0);
        ASSERT_GE(course, 2);
        ASSERT_LE(course, 356);
        ASSERT_GE(s.heading, 1);
        ASSERT_LE(s.heading, 358);
        ASSERT_GE(s.aircraftX, 0);
        ASSERT_LE(s.aircraftX, 799);
        ASSERT_GE(s.aircraftY, 0);
        ASSERT_LE(s.aircraftY, 799);
        ASSERT_FLOAT_EQ(s.airspeed, 0);
        ASSERT_EQ(form->ktsPanel->text(), "0 kts");
        ASSERT_FLOAT_EQ(s.turnRate, 3); // a turning aircraft keeps turning
        if (withWind) {
            ASSERT_EQ(static_cast<int>(s.windSpeed) % 5, 0);
            ASSERT_LE(s.windSpeed, 20);
            ASSERT_EQ(static_cast<int>(s.windDirection) % 5, 0);
            ASSERT_GE(s.windDirection, 5);
            ASSERT_LE(s.windDirection, 350);
        } else {
            ASSERT_FLOAT_EQ(s.windSpeed, 0);
            ASSERT_FLOAT_EQ(s.windDirection, 360);
            ASSERT_EQ(form->gyro4->WINDspeed(), 0);
        }
    }
    // The speed bar follows the stop; the wind bars keep their places, and moving one re-applies
    // the wind the two bars show.
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->windSpeedScroll->value(), -30);
    form->windDirScroll->setValue(50);
    EXPECT_FLOAT_EQ(form->state.windSpeed, 30);
    EXPECT_FLOAT_EQ(form->state.windDirection, 50);
}

TEST_F(RandomPositions, ExactlyOneStationIsChecked)
{
    const auto checks = [this] {
        return QString("%1%2%3").arg(form->NDB11->isChecked()).arg(form->NDB21->isChecked()).arg(form->RandomNDB1->isChecked());
    };
    EXPECT_EQ(checks(), "100");
    form->NDB21->trigger();
    EXPECT_EQ(checks(), "010");
    EXPECT_EQ(form->state.stationIndex, 2);
    form->NDB21->trigger(); // choosing the checked item again keeps it checked
    EXPECT_EQ(checks(), "010");

    setRandomSeed(7);
    form->RandomNDB1->trigger();
    EXPECT_EQ(checks(), "001");
    EXPECT_EQ(form->state.stationIndex, 3);
    const StationPosition first = form->state.station(3);
    form->NDB11->trigger();
    form->RandomNDB1->trigger();
    EXPECT_NE(form->state.station(3).x, first.x);
    for (int i = 0; i < 500; ++i) {
        form->RandomNDB1Click();
        const StationPosition& s = form->state.station(3);
        ASSERT_GE(s.x, 200);
        ASSERT_LE(s.x, 2199);
        ASSERT_GE(s.y, 200);
        ASSERT_LE(s.y, 2199);
    }
    tick();
    EXPECT_FLOAT_EQ(form->state.stationDistance,
                    std::hypot(form->state.aircraftX - form->state.station(3).x, form->state.aircraftY - form->state.station(3).y));
}

TEST_F(RandomPositions, ClockResetCountsOnFromZero)
{
    for (int i = 0; i < 100; ++i)
        tick(100);
    EXPECT_EQ(form->clkPnl->text(), "00:00:10");
    form->clcBtn->click();
    tick(100);
    EXPECT_EQ(form->clkPnl->text(), "00:00:00");
    tick(1000);
    EXPECT_EQ(form->clkPnl->text(), "00:00:01");
}
