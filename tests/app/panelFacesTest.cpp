/*
 * Switches the instrument panel between its alternative faces and checks that each one shows the
 * same flight. The tests place the aircraft by writing to the trainer's state, let a tick carry
 * that to the gauges, choose a face from the menu and read the gauge back. Courses, bugs and
 * switches are also set through the bars, buttons and the faces themselves, to show that both
 * faces of a pair share them. One test compares drawn pictures under two locales. Distances rest
 * on 160 units to the mile, with station 1 at (150, 150) and y growing northward.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string_view>

#include "commaDecimalLocale.h"
#include "trainerFixture.h"

namespace {

struct PanelFaces : TrainerFixture {
    InstrumentGauge* gauge(const char* name) { return control<InstrumentGauge>(name); }

    // Handles pending events after the trigger, so that the change of face and layout is done
    // before a test looks at visibility or geometry.
    void choose(const char* item)
    {
        control<QAction>(item)->trigger();
        QApplication::processEvents();
    }

    // A left or right press at a place of a gauge, as the mouse turns or sets what lies there.
    void pressAt(InstrumentGauge* on, Qt::MouseButton button, QPoint place)
    {
        QTest::mousePress(on, button, Qt::NoModifier, place);
        QTest::mouseRelease(on, button, Qt::NoModifier, place);
    }
};

TEST_F(PanelFaces, TheHsiTakesTheVorsPlaceKeepingTheCourseAndTheSwitches)
{
    state().aircraftX = 150;
    // The station lies due north, at bearing 0. That is within 90 degrees of the course 20 set
    // below, so the flag must read To.
    state().aircraftY = 150 - 320; // two miles south of station 1
    state().heading = 30;
    control<QScrollBar>("obsBar")->setValue(20);
    tick();
    choose("hsiFaceItem");
    ASSERT_TRUE(gauge("hsiIndicator")->isVisible());
    EXPECT_FALSE(gauge("vorIndicator")->isVisible());
    EXPECT_EQ(gauge("hsiIndicator")->geometry(), gauge("vorIndicator")->geometry());
    EXPECT_FLOAT_EQ(gauge("hsiIndicator")->course(), 20);
    EXPECT_FLOAT_EQ(gauge("hsiIndicator")->heading(), 30);
    EXPECT_EQ(gauge("hsiIndicator")->instrumentFlag(), NavFlag::To);
    EXPECT_NEAR(gauge("hsiIndicator")->vorDeviation(), state().vorDeviation, 1e-4);
    EXPECT_FLOAT_EQ(gauge("hsiIndicator")->dmeDistance(), 2);

    // No tick follows: the gauge has to take the bar's new value at once.
    control<QScrollBar>("obsBar")->setValue(45);
    EXPECT_FLOAT_EQ(gauge("hsiIndicator")->course(), 45);
    // With heading 30 a left click at the right of the face sets 120.
    const QRect face = gauge("hsiIndicator")->rect();
    // The right edge lies 90 degrees clockwise from the heading at the top, and 30 + 90 = 120.
    pressAt(gauge("hsiIndicator"), Qt::LeftButton, {face.right() - 5, face.center().y()});
    tick();
    EXPECT_FLOAT_EQ(state().obsCourse, 120);
    // The course set on the face must reach the bar too, or the two would disagree.
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 120);

    control<QCheckBox>("vorOnCheck")->setChecked(false);
    EXPECT_EQ(gauge("hsiIndicator")->instrumentFlag(), NavFlag::Off);
    control<QCheckBox>("dmeCheck")->setChecked(false);
    EXPECT_FALSE(gauge("hsiIndicator")->dmeOverlay());
    // A tick refreshes the gauges and must not bring the flag back while the VOR is switched off.
    tick();
    EXPECT_EQ(gauge("hsiIndicator")->instrumentFlag(), NavFlag::Off);

    choose("vorFaceItem");
    EXPECT_TRUE(gauge("vorIndicator")->isVisible());
    EXPECT_FALSE(gauge("hsiIndicator")->isVisible());
    // On the VOR face heading() returns the selected course, so 120 is expected and not the
    // aircraft's 30.
    EXPECT_FLOAT_EQ(gauge("vorIndicator")->heading(), 120);
    EXPECT_EQ(gauge("vorIndicator")->instrumentFlag(), NavFlag::Off);
    EXPECT_FALSE(gauge("vorIndicator")->dmeOverlay());
    tick();
    EXPECT_FLOAT_EQ(state().obsCourse, 120);
}

TEST_F(PanelFaces, TheHsiShowsTheDmeGroundspeedAndTimeToTheStation)
{
    choose("hsiFaceItem");
    state().aircraftX = 150;
    state().aircraftY = 150 - 800; // five miles south of station 1, heading for it
    state().heading = 0;
    // The bar holds the speed negated, so -120 means 120.
    control<QScrollBar>("speedBar")->setValue(-120);
    for (int i = 0; i < 100; ++i)
        tick();
    EXPECT_NEAR(gauge("hsiIndicator")->dmeSpeed(), 120, 1);
    // Worked out from the present distance, because the aircraft has moved during the ticks. From
    // the starting point it would be 5 / 120 * 3600 = 150 seconds.
    EXPECT_NEAR(gauge("hsiIndicator")->dmeTime(), state().stationDistance / state().speedScale / 120 * 3600, 2);
}

TEST_F(PanelFaces, DistancesKeepTheirDecimalPointUnderAGermanLocale)
{
    for (const char* face : {"vorIndicator", "hsiIndicator"}) {
        SCOPED_TRACE(face);
        if (std::string_view(face) == "hsiIndicator")
            choose("hsiFaceItem");
        // At 160 units to the mile, 4.7 miles puts y at 150 - 752 = -602.
        const auto flyTo = [this](float milesSouth) {
            state().aircraftX = 150;
            state().aircraftY = 150 - milesSouth * state().speedScale;
            tick();
        };
        flyTo(4.7f);
        const QImage pointed = gauge(face)->faceImage();
        // Moves away so that the return to 4.7 changes the reading and has to be drawn afresh.
        // Without this the picture made before the locale changed could pass the test.
        flyTo(3);
        const CommaDecimalLocale german;
        ASSERT_TRUE(german.active()) << CommaDecimalLocale::howToInstall;
        flyTo(4.7f); // drawn again, now under the German locale
        EXPECT_TRUE(gauge(face)->faceImage() == pointed) << "4.7 drawn as 4,7";
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(gauge(face))->text(QAccessible::Value).contains("DME 4.7"));
    }
}

TEST_F(PanelFaces, TheRmiTakesTheAdfsPlaceAndTheBugIsTheHeadingIndicators)
{
    state().aircraftX = 150;
    state().aircraftY = 150 - 320; // the station due north
    state().heading = 90;
    choose("rmiFaceItem");
    tick();
    ASSERT_TRUE(gauge("rmiIndicator")->isVisible());
    EXPECT_FALSE(gauge("adfIndicator")->isVisible());
    EXPECT_FLOAT_EQ(gauge("rmiIndicator")->heading(), 90);
    // The bearing is relative to the nose: the station at 0 less the heading 90 gives -90, which
    // is 270.
    EXPECT_FLOAT_EQ(gauge("rmiIndicator")->adfBearing(), 270);

    // With heading 90 a left click at the top of the face sets the bug to 090 on both.
    const QRect face = gauge("rmiIndicator")->rect();
    pressAt(gauge("rmiIndicator"), Qt::LeftButton, {face.center().x(), face.top() + 5});
    tick();
    EXPECT_EQ(gauge("headingIndicator")->headingBug(), 90);
    // Now the other way round: the heading indicator's reset must also clear the bug on the RMI.
    control<QPushButton>("headingBugResetButton")->click();
    tick();
    EXPECT_EQ(gauge("rmiIndicator")->headingBug(), 0);

    control<QCheckBox>("adfOnCheck")->setChecked(false);
    tick();
    EXPECT_EQ(gauge("rmiIndicator")->instrumentFlag(), NavFlag::Off);
    EXPECT_FLOAT_EQ(gauge("rmiIndicator")->adfBearing(), 0);

    choose("adfFaceItem");
    EXPECT_TRUE(gauge("adfIndicator")->isVisible());
    // The ADF was switched off while the RMI was showing, and the returning face must still have
    // it off.
    EXPECT_EQ(gauge("adfIndicator")->instrumentFlag(), NavFlag::Off);
}

} // namespace
