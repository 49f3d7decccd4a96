/*
 * Runs training exercises the way a pilot does: a menu item opens a brief, its Start button sets
 * up the simulation, and abandoning or reaching the goal leads to a debrief and a row in the
 * logbook. Starts vary, so tests that need the details read the start number off the brief and
 * rebuild the same exercise with makeExercise(). Windows are found by object name as the latest of
 * their kind, so a test that opens the same kind twice has to make sure which one it holds.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "exercisePanel.h"
#include "logbookWindow.h"
#include "trainerFixture.h"

namespace {

using Exercises = TrainerFixture;

TEST_F(Exercises, TheMenuStartsAnExerciseAsItsBriefSaysAndAbandonsIt)
{
    tick();
    control<QAction>("exercise1Item")->trigger();
    QDialog* brief = latest<QDialog>("exerciseBrief");
    // The first brief is gone before Again opens one, which may take its freed address.
    const QPointer<QDialog> firstBrief(brief);
    ASSERT_NE(brief, nullptr);
    // The number is the last word of the label, as in "Start number 57". toUInt() would give 0 for
    // a word that is not a number.
    const uint32_t number = brief->findChild<QLabel*>("briefStartNumber")->text().split(' ').back().toUInt();
    // Built before Start is clicked, while state() is still the one the brief was made from;
    // starting overwrites the position, heading and wind.
    const Exercise expected = makeExercise(ExerciseKind::RadialOutbound, number, state());
    EXPECT_EQ(brief->findChild<QLabel*>("briefTask")->text().toStdString(), exerciseTask(expected));
    EXPECT_EQ(brief->findChild<QLabel*>("briefWind")->text().toStdString(), exerciseWind(expected));
    EXPECT_EQ(brief->findChild<QLabel*>("briefIdent")->text(),
              expected.station == 1 ? "Identify station 1 by its ident: QRV  --.- .-. ...-"
                                    : "Identify station 2 by its ident: VAN  ...- .- -.");
    EXPECT_FALSE(control<QAction>("abandonItem")->isEnabled());
    brief->findChild<QPushButton*>("briefStartButton")->click();
    QApplication::processEvents();

    EXPECT_FLOAT_EQ(state().aircraftX, expected.start.aircraftX);
    EXPECT_FLOAT_EQ(state().aircraftY, expected.start.aircraftY);
    EXPECT_FLOAT_EQ(state().heading, expected.start.heading);
    EXPECT_FLOAT_EQ(state().airspeed, 120);
    EXPECT_EQ(state().windSpeed, expected.start.windSpeed);
    EXPECT_EQ(state().stationIndex, expected.station);
    // A scroll bar holds whole numbers, so the course is cut to whole degrees for the comparison.
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), static_cast<int>(expected.start.obsCourse));
    EXPECT_TRUE(control<QAction>("abandonItem")->isEnabled());
    tick(); // the grader's time starts at its first tick
    tick(1000);
    EXPECT_EQ(latest<QLabel>("exerciseElapsed")->text(), "0:01");

    control<QAction>("abandonItem")->trigger();
    // Abandoning hides the panel but does not delete it, so it can still be looked up.
    EXPECT_FALSE(latest<QWidget>("exercisePanel")->isVisible());
    // The debrief says why it ended, with no score.
    QDialog* debrief = latest<QDialog>("debriefDialog");
    ASSERT_NE(debrief, nullptr);
    EXPECT_EQ(debrief->findChild<QLabel*>("debriefScore")->text(), "Track a radial outbound: abandoned");
    EXPECT_EQ(debrief->findChild<QLabel*>("debriefReason")->text(), "Abandoned: chosen from the Training menu.");
    debrief->findChild<QPushButton*>("debriefCloseButton")->click();
    control<QAction>("logbookItem")->trigger();
    auto* table = control<QTableWidget>("logbookTable");
    ASSERT_EQ(table->rowCount(), 1);
    // The start number ties the only row to the exercise just abandoned.
    EXPECT_EQ(table->item(0, StartColumn)->text().toUInt(), number);
    EXPECT_EQ(table->item(0, ScoreColumn)->text(), "-");
    EXPECT_EQ(table->item(0, ResultColumn)->text(), "abandoned");

    // Again: the same start once more.
    control<QAction>("againItem")->trigger();
    QDialog* again = latest<QDialog>("exerciseBrief");
    // QPointer turns null when its object is destroyed. This proves that the dialog found above is
    // a new brief and not the first one found again by name.
    ASSERT_TRUE(firstBrief.isNull());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QLabel*>("briefStartNumber")->text(), QString("Start number %1").arg(number));
    again->findChild<QPushButton*>("briefStartButton")->click();
    EXPECT_FLOAT_EQ(state().aircraftX, expected.start.aircraftX);
}

TEST_F(Exercises, TheAdfExerciseSwitchesTheVorOffAndARandomStartAbandonsIt)
{
    control<QAction>("exercise3Item")->trigger();
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    EXPECT_FALSE(control<QCheckBox>("vorOnCheck")->isChecked());
    control<QAction>("randomItem")->trigger();
    // The exercise had cleared this box; once the random start has ended it, the VOR is on again.
    EXPECT_TRUE(control<QCheckBox>("vorOnCheck")->isChecked());
    EXPECT_FALSE(control<QAction>("abandonItem")->isEnabled());
    control<QAction>("logbookItem")->trigger();
    // The button opens the flight of the selected row, so the selection comes first. The reason is
    // then read from the debrief opened out of the logbook.
    control<QTableWidget>("logbookTable")->selectRow(0);
    control<QPushButton>("openFlightButton")->click();
    EXPECT_EQ(latest<QDialog>("debriefDialog")->findChild<QLabel*>("debriefReason")->text(),
              "Abandoned: a random start was chosen.");
}

TEST_F(Exercises, TheDebriefOpensWithTheCriteriaAtTheGoal)
{
    control<QAction>("exercise1Item")->trigger();
    QDialog* brief = latest<QDialog>("exerciseBrief");
    const uint32_t number = brief->findChild<QLabel*>("briefStartNumber")->text().split(' ').back().toUInt();
    // The same kind, number and state give the exercise that is about to run, which
    // carryPastTheGoal() needs to know where the goal lies.
    const Exercise exercise = makeExercise(ExerciseKind::RadialOutbound, number, state());
    brief->findChild<QPushButton*>("briefStartButton")->click();
    // The grader starts its time at its first tick, so one is given before the aircraft is carried
    // on.
    tick();
    carryPastTheGoal(exercise);
    QDialog* debrief = latest<QDialog>("debriefDialog");
    ASSERT_NE(debrief, nullptr);
    EXPECT_TRUE(debrief->isVisible());
    EXPECT_GE(debrief->findChild<QTableWidget*>("criteriaTable")->rowCount(), 5);
    EXPECT_FALSE(debrief->findChild<QLabel*>("debriefPicture")->pixmap().isNull());
    // Fails only if the panel is visible and Abandon is enabled at the same time; either one being
    // off is enough.
    EXPECT_FALSE(latest<QWidget>("exercisePanel")->isVisible() && control<QAction>("abandonItem")->isEnabled());
    debrief->findChild<QPushButton*>("debriefAgainButton")->click();
    QDialog* again = latest<QDialog>("exerciseBrief");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QLabel*>("briefStartNumber")->text(), QString("Start number %1").arg(number));
}

TEST_F(Exercises, ExportWritesTheRowsOrNothing)
{
    control<QAction>("exercise2Item")->trigger();
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    // An exercise abandoned before any tick is still logged, which gives the export its one row.
    control<QAction>("abandonItem")->trigger();
    control<QAction>("logbookItem")->trigger();
    auto* results = latest<LogbookWindow>("logbookWindow");
    ASSERT_NE(results, nullptr);

    QTemporaryDir folder;
    const QString path = folder.filePath("results.csv");
    // exportTo() returns an error text, so an empty optional means that the file was written.
    EXPECT_FALSE(results->exportTo(path).has_value());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a final newline, leaving the header and one row.
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("started (UTC),pilot,exercise,start number,"));
    EXPECT_TRUE(lines[1].contains(",Track a course inbound to the station,")) << lines[1].toStdString();
    // The two commas together are the empty score: the file leaves the field blank where the
    // logbook table shows "-".
    EXPECT_TRUE(lines[1].contains(",,abandoned,Abandoned: chosen from the Training menu.,")) << lines[1].toStdString();

    // A folder that cannot be written, even by the administrator: one under a plain file.
    QFile plain(folder.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The file only has to exist. A path that goes on below it cannot be created, since a plain
    // file is not a folder.
    plain.close();
    const QString unwritable = folder.filePath("plain/results.csv");
    const std::optional<QString> error = results->exportTo(unwritable);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_FALSE(QFile::exists(unwritable));
    // The two are results.csv from the first export and the plain file. Hidden files are listed
    // too, so a leftover temporary file with a leading dot would raise the count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing left behind
}

TEST_F(Exercises, StartNumberOpensAtTheRunningOrLastExerciseAndItsStart)
{
    // Opens the dialog, reads the exercise's index and the start number as a pair, and closes it
    // again. Pending events are run before returning so that the next call does not find the old
    // dialog by name.
    const auto shownChoice = [this] {
        control<QAction>("startNumberItem")->trigger();
        QDialog* dialog = latest<QDialog>("startNumberDialog");
        const std::pair choice{dialog->findChild<QComboBox*>("startNumberExercise")->currentIndex(),
                               dialog->findChild<QSpinBox*>("startNumberBox")->value()};
        dialog->close();
        QApplication::processEvents(); // deleted on close
        return choice;
    };
    EXPECT_EQ(shownChoice(), std::pair(0, 0)) << "before any exercise";

    control<QAction>("exercise4Item")->trigger();
    QDialog* brief = latest<QDialog>("exerciseBrief");
    // Read as a signed int because QSpinBox::value() returns one, and the pairs compared below
    // must match in type.
    const int number = brief->findChild<QLabel*>("briefStartNumber")->text().split(' ').back().toInt();
    brief->findChild<QPushButton*>("briefStartButton")->click();
    // The menu items count from 1 and the list from 0, so exercise 4 is index 3.
    EXPECT_EQ(shownChoice(), std::pair(3, number)) << "while it runs";
    control<QAction>("abandonItem")->trigger();
    EXPECT_EQ(shownChoice(), std::pair(3, number)) << "after it";
}

// What the menu's standard changes: the brief's, the panel's and the debrief's words and the limits
// graded; where the standard sets no figure, the trainer's stands in and says so.
TEST_F(Exercises, TheChosenStandardGradesTheExerciseAndEachWindowNamesIt)
{
    // Leaves the brief open: the caller either closes it or starts the exercise from it. The texts
    // are returned as copies and stay valid after that.
    const auto briefOf = [this](const char* exerciseItem) {
        control<QAction>(exerciseItem)->trigger();
        QDialog* brief = latest<QDialog>("exerciseBrief");
        return std::pair{brief->findChild<QLabel*>("briefStandard")->text(),
                         brief->findChild<QLabel*>("briefTolerances")->text()};
    };
    const auto [trainerStandard, trainerLimits] = briefOf("exercise4Item");
    EXPECT_TRUE(control<QAction>("standard1Item")->isChecked());
    EXPECT_EQ(trainerStandard, "Graded against the trainer's own limits, on:");
    EXPECT_TRUE(trainerLimits.contains("within 0.5 NM"));
    // The mark is for figures that stand in for a missing one, so the trainer's own standard never
    // carries it.
    EXPECT_FALSE(trainerLimits.contains("trainer's limit"));
    latest<QDialog>("exerciseBrief")->close();

    control<QAction>("standard2Item")->trigger();
    const auto [faaStandard, faaLimits] = briefOf("exercise4Item");
    EXPECT_EQ(faaStandard, "Graded against FAA instrument rating (ACS): FAA IR ACS, Area V Task A, on:");
    // The newline is part of the check: it shows that the line ends at "1 NM off", with no mark
    // for the trainer's limit after it.
    EXPECT_TRUE(faaLimits.contains("From then until the turn inbound: within 1.0 NM at least 90 % of the time, "
                                   "never 1 NM off\n"));
    EXPECT_TRUE(faaLimits.contains("never 10\u00b0 off (trainer's limit)"));
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    tick();
    EXPECT_EQ(latest<QLabel>("exerciseStandard")->text(),
              "Graded against FAA instrument rating (ACS): FAA IR ACS, Area V Task A");

    control<QAction>("abandonItem")->trigger();
    QDialog* debrief = latest<QDialog>("debriefDialog");
    EXPECT_EQ(debrief->findChild<QLabel*>("debriefStandard")->text(),
              "Graded against FAA instrument rating (ACS): FAA IR ACS, Area V Task A");
    // Keyed by the criterion's name in column 0, with the limit from column 2, so the checks do
    // not depend on the order of the rows.
    std::map<QString, QString> limits;
    const auto* criteria = debrief->findChild<QTableWidget*>("criteriaTable");
    for (int row = 0; row < criteria->rowCount(); ++row)
        limits[criteria->item(row, 0)->text()] = criteria->item(row, 2)->text();
    // Asserted first because operator[] on a map would quietly add an empty entry for a missing
    // name.
    ASSERT_TRUE(limits.contains("Largest distance off the arc"));
    EXPECT_EQ(limits["Largest distance off the arc"].toStdString(), "< 1.00 NM");
    EXPECT_TRUE(limits["OBS course"].endsWith("(trainer's limit)")) << limits["OBS course"].toStdString();
    debrief->close();

    // The hold is another of the standard's tasks; the other standards number none.
    EXPECT_EQ(briefOf("exercise5Item").first,
              "Graded against FAA instrument rating (ACS): FAA IR ACS, Area III Task B, on:");
    latest<QDialog>("exerciseBrief")->close();
    control<QAction>("standard3Item")->trigger();
    EXPECT_EQ(briefOf("exercise1Item").first, "Graded against EASA instrument rating, on:");
}

} // namespace
