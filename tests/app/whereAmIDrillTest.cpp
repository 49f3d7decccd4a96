/*
 * Plays the position drill through its dialog, as a pilot would: start it from the menu, give a
 * radial and a distance or click on the map, read the grade, go on to the next. The view mode is
 * None while a drill waits for its answer and Spot once it is answered. The map window holds the
 * answer until the next drill begins or the series is left. Ten drills make a series, which ends
 * in a summary and one line in the logbook.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "exerciseBrief.h"
#include "logbookWindow.h"
#include "mapView.h"
#include "mapWindow.h"
#include "navigation.h"
#include "readableDialogs.h"
#include "trainerFixture.h"

namespace {

// Looks the dialog and its fields up again on each call, so no pointer is kept from one opening to
// the next.
struct WhereAmI : TrainerFixture {
    QDialog* dialog() { return control<QDialog>("whereAmIDialog"); }
    QLineEdit* radialField() { return dialog()->findChild<QLineEdit*>("answerRadial"); }
    QLineEdit* milesField() { return dialog()->findChild<QLineEdit*>("answerMiles"); }
    QPushButton* answerButton() { return dialog()->findChild<QPushButton*>("answerButton"); }

    void begin()
    {
        control<QAction>("whereAmIItem")->trigger();
        QApplication::processEvents();
        tick();
    }

    // The aircraft's radial and distance, as the instruments give them.
    void answerTruly()
    {
        // The bearing runs towards the station and the radial away from it, hence the half turn: a
        // bearing of 270 gives 450, which is radial 90. Rounding comes before the remainder, so
        // 359.7 is typed as 0 and not as 360. Dividing by speedScale turns world units into
        // nautical miles.
        const StationGeometry g = stationGeometry(state().aircraftX, state().aircraftY, state().selectedStation());
        // The keys add to what a field already holds, so both fields must be empty here, as they
        // are at the start of a drill.
        QTest::keyClicks(radialField(), QString::number(std::lround(g.bearing + 180) % 360));
        QTest::keyClicks(milesField(), QString::number(g.distance / state().speedScale, 'f', 1));
        answerButton()->click();
    }

    void nextDrill()
    {
        dialog()->findChild<QPushButton*>("nextDrillButton")->click();
        tick();
    }

    // Puts a child widget into screen coordinates, the ones the dialog's frameGeometry() uses, so
    // that the two can be compared.
    QRect onScreen(const QWidget& widget) const { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }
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
    // The typed answer is rounded to a whole degree and a tenth of a mile, so a small error may
    // remain; only its first digits are checked.
    EXPECT_TRUE(dialog()->findChild<QLabel*>("whereAmIGrade")->text().startsWith("Passed: 0.0"));
    EXPECT_TRUE(control<MapWindow>("mapWindow")->isVisible()) << "the reveal is on the map";
}

// The test's screen is 800 x 600, too small for the dialog beside the main window.
TEST_F(WhereAmI, TheDialogLeavesTheMenuAndTheInstrumentsItAsksToReadInSight)
{
    begin();
    // The frame takes in the title bar, which could cover the menu even when the dialog's contents
    // do not.
    const QRect frame = dialog()->frameGeometry();
    EXPECT_TRUE(dialog()->screen()->availableGeometry().contains(frame));
    EXPECT_FALSE(frame.intersects(onScreen(*control<QWidget>("instrumentPanel"))));
    EXPECT_FALSE(frame.intersects(onScreen(*window->menuBar())));
}

TEST_F(WhereAmI, EachDrillStartsWithEmptyFieldsAndAnswersOnlyWithBoth)
{
    begin();
    EXPECT_FALSE(answerButton()->isEnabled());
    QTest::keyClicks(radialField(), "90");
    EXPECT_FALSE(answerButton()->isEnabled()) << "no distance yet";
    // The second 9 would make 909, so the field refuses the key and keeps 90.
    QTest::keyClicks(radialField(), "9");
    EXPECT_EQ(radialField()->text(), "90") << "no radial above 360";
    QTest::keyClicks(milesField(), "4,5");
    EXPECT_TRUE(answerButton()->isEnabled());
    answerButton()->click();
    const QString grade = dialog()->findChild<QLabel*>("whereAmIGrade")->text();
    EXPECT_FALSE(grade.isEmpty());
    // The answer 4.5 NM out on radial 090, whether typed with a comma or a point.
    const StationPosition& station = state().selectedStation();
    const WorldPoint answer = *control<MapWindow>("mapWindow")->answer();
    // Works the marked point back into a radial and a distance, the reverse of answering. fmod
    // keeps the fraction of a degree, which the narrow tolerance needs.
    const StationGeometry g = stationGeometry(answer.x, answer.y, station);
    EXPECT_NEAR(g.distance / state().speedScale, 4.5, 1e-3);
    EXPECT_NEAR(std::fmod(g.bearing + 180, 360), 90, 1e-2);

    nextDrill();
    EXPECT_TRUE(radialField()->text().isEmpty());
    EXPECT_TRUE(milesField()->text().isEmpty());
    EXPECT_FALSE(answerButton()->isEnabled());
    EXPECT_TRUE(dialog()->findChild<QLabel*>("whereAmIGrade")->text().isEmpty());
}

TEST_F(WhereAmI, TheMapAnswersInAnswerModeAndTenDrillsGiveTheWholeSummary)
{
    begin();
    // Taken before any grade is shown, to prove at the end that the longer texts have not resized
    // the dialog.
    const QSize asMade = dialog()->size();
    dialog()->findChild<QPushButton*>("answerOnMapButton")->click();
    QApplication::processEvents();
    auto* view = control<MapView>("mapView");
    ASSERT_TRUE(view->isVisible());
    // A click one mile east of the aircraft: 1 NM off.
    const WorldPoint east{state().aircraftX - state().speedScale, state().aircraftY};
    // World x falls towards the east, so the point a mile east has speedScale subtracted. The
    // view's own projection finds its pixel, whatever the map's scale.
    const PathPoint pixel = view->viewport().projection(1).pixelOf(east);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(pixel.x, pixel.y));
    const QString grade = dialog()->findChild<QLabel*>("whereAmIGrade")->text();
    EXPECT_TRUE(grade.startsWith("Failed: ")) << grade.toStdString();
    // The second word of the grade is the error in miles.
    EXPECT_NEAR(grade.split(' ')[1].toDouble(), 1, 0.05) << "within a pixel of the click";
    EXPECT_EQ(state().viewMode, ViewMode::Spot);

    // Starts at 2 because the map click used up drill 1. That one failed and the nine typed
    // answers pass, which gives the 9 of 10 below.
    for (int drill = 2; drill <= 10; ++drill) {
        nextDrill();
        EXPECT_EQ(state().viewMode, ViewMode::None);
        EXPECT_FALSE(control<MapWindow>("mapWindow")->answer().has_value()) << "the last drill's answer left the map";
        answerTruly();
    }
    EXPECT_TRUE(dialog()->findChild<QLabel*>("whereAmIGrade")->text().contains("10 drills: 9 passed"));
    EXPECT_EQ(dialog()->findChild<QPushButton*>("nextDrillButton")->text(), "New series");
    EXPECT_EQ(dialog()->size(), asMade) << "it stays where it was placed";
    expectLabelsReadable(*dialog());

    // The series joins the run's lines of the logbook.
    control<QAction>("logbookItem")->trigger();
    auto* results = control<QTableWidget>("logbookTable");
    // One row for the whole series, not one for each drill.
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_EQ(results->item(0, ExerciseColumn)->text(), "Where am I?");
    EXPECT_EQ(results->item(0, ResultColumn)->text(), "9 of 10 within 0.50 NM");
}

TEST_F(WhereAmI, TheAnswerLeavesTheMapWhenTheSeriesEndsOrAnExerciseStarts)
{
    // Each case is a way of leaving the series. The function is handed the fixture because the
    // table's lambdas capture nothing.
    struct Case {
        const char* name;
        std::function<void(WhereAmI&)> leave;
    };
    const Case cases[] = {
        {"the dialog closed", [](WhereAmI& t) { t.dialog()->close(); }},
        {"an exercise started",
         [](WhereAmI& t) {
             t.control<QAction>("exercise2Item")->trigger();
             t.latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case begins on the same window, so the drill must also open again after its
        // dialog was closed.
        begin();
        answerTruly();
        auto* map = control<MapWindow>("mapWindow");
        ASSERT_TRUE(map->answer().has_value());
        c.leave(*this);
        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_FALSE(map->answer().has_value());
        // The answer had already brought the view back; leaving must not blank it again.
        EXPECT_EQ(state().viewMode, ViewMode::Spot);
    }
}

} // namespace
