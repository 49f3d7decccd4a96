#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "mapView.h"
#include "mapWindow.h"
#include "navigation.h"
#include "trainerFixture.h"

namespace {

struct WhereAmI : TrainerFixture {
    QDialog* dialog() { return control<QDialog>("whereAmIDialog"); }

    void begin()
    {
        control<QAction>("whereAmIItem")->trigger();
        QApplication::processEvents();
        tick();
    }

    // The aircraft's radial and distance, as the instruments give them.
    void answerTruly()
    {
        const StationGeometry g = stationGeometry(state().aircraftX, state().aircraftY, state().selectedStation());
        dialog()->findChild<QSpinBox*>("answerRadial")->setValue(static_cast<int>(std::lround(g.bearing + 180)) % 360);
        dialog()->findChild<QDoubleSpinBox*>("answerMiles")->setValue(g.distance / state().speedScale);
        dialog()->findChild<QPushButton*>("answerButton")->click();
    }
};

TEST_F(WhereAmI, ADrillBlanksTheViewAndRevealsTheAnswerWithTheViewPutBack)
{
    begin();
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(state().viewMode, ViewMode::None);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(dialog()->findChild<QLabel*>("whereAmIDrill")->text(), "Drill 1 of 10");
    answerTruly();
    EXPECT_EQ(state().viewMode, ViewMode::Spot);
    EXPECT_TRUE(dialog()->findChild<QLabel*>("whereAmIGrade")->text().startsWith("Passed: 0.0"));
    EXPECT_TRUE(control<MapWindow>("mapWindow")->isVisible()) << "the reveal is on the map";
}

TEST_F(WhereAmI, TheMapAnswersInAnswerModeAndTenDrillsGiveTheSummary)
{
    begin();
    dialog()->findChild<QPushButton*>("answerOnMapButton")->click();
    QApplication::processEvents();
    auto* view = control<MapView>("mapView");
    ASSERT_TRUE(view->isVisible());
    // A click one mile east of the aircraft: 1 NM off.
    const WorldPoint east{state().aircraftX - state().speedScale, state().aircraftY};
    const PathPoint pixel = view->viewport().projection(1).pixelOf(east);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(pixel.x, pixel.y));
    const QString grade = dialog()->findChild<QLabel*>("whereAmIGrade")->text();
    EXPECT_TRUE(grade.startsWith("Failed: ")) << grade.toStdString();
    EXPECT_NEAR(grade.split(' ')[1].toDouble(), 1, 0.05) << "within a pixel of the click";
    EXPECT_EQ(state().viewMode, ViewMode::Spot);

    for (int drill = 2; drill <= 10; ++drill) {
        dialog()->findChild<QPushButton*>("nextDrillButton")->click();
        tick();
        EXPECT_EQ(state().viewMode, ViewMode::None);
        answerTruly();
    }
    EXPECT_TRUE(dialog()->findChild<QLabel*>("whereAmIGrade")->text().contains("10 drills: 9 passed"));
    EXPECT_EQ(dialog()->findChild<QPushButton*>("nextDrillButton")->text(), "New series");
}

} // namespace
