// The logbook as a student meets it: every flight kept as it ends, listed, filtered, opened as its
// debrief, deleted and exported, and there again after a restart.
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

#include "logbookWindow.h"
#include "pilotDialog.h"
#include "practiseNext.h"
#include "sqliteDatabase.h"
#include "trainerFixture.h"

namespace {

// Adds to TrainerFixture the steps a student takes: start, finish or abandon an exercise, choose a
// pilot, read the logbook. The helpers find their widgets by object name in the running window, so
// the tests look them up anew after restart().
struct LogbookWindowTest : TrainerFixture {
    // An exercise started from its menu item, as a student starts one.
    Exercise started(int item)
    {
        // Menu items are numbered from 1 and ExerciseKind from 0, hence the item - 1 below: item 1
        // is kind 0.
        control<QAction>(("exercise" + std::to_string(item) + "Item").c_str())->trigger();
        QDialog* brief = latest<QDialog>("exerciseBrief");
        // The start number is the last word of its label. makeExercise turns it, with the kind and
        // the state, into the exercise briefed, so a test knows the station, course and goal to
        // fly. It is made before the start button is pressed, while state() is still that of the
        // brief.
        const uint32_t number = brief->findChild<QLabel*>("briefStartNumber")->text().split(' ').back().toUInt();
        const Exercise exercise = makeExercise(static_cast<ExerciseKind>(item - 1), number, state());
        brief->findChild<QPushButton*>("briefStartButton")->click();
        return exercise;
    }

    // The radial flown outbound a minute, then carried past its goal: the debrief of a flight
    // that reached it.
    QDialog* flownToTheGoal()
    {
        const Exercise exercise = started(1);
        // 1200 ticks to the minute comes to 50 ms a tick.
        for (int i = 0; i < 1200; ++i)
            tick();
        const StationPosition& station = state().station(exercise.station);
        // Half a mile past the goal, so that rounding cannot leave the aircraft just short of it.
        // A goal of 5 miles gives 5.5, which at 160 world units to the mile is 880 units.
        const float out = (exercise.goalMiles + 0.5f) * state().speedScale;
        const double course = exercise.askedCourse * 3.14159265358979 / 180;
        // World x grows to the west and y to the north, so the eastward part is subtracted: course
        // 090 lowers x by the whole distance, course 360 raises y by it.
        state().aircraftX = station.x - static_cast<float>(std::sin(course)) * out;
        state().aircraftY = station.y + static_cast<float>(std::cos(course)) * out;
        // The aircraft was only put there; it takes a tick for the trainer to find it past the
        // goal and end the flight.
        tick();
        return latest<QDialog>("debriefDialog");
    }

    // Flies a second of the exercise and gives it up from the menu, the shortest way to one more
    // flight in the logbook. The debrief is closed so that the next step starts from the main
    // window.
    void abandoned(int item)
    {
        started(item);
        tick(1000);
        control<QAction>("abandonItem")->trigger();
        latest<QDialog>("debriefDialog")->close();
    }

    // The name goes in as given, with any spaces around it, and the dialog is accepted directly in
    // place of a button press.
    void choosePilot(const QString& name)
    {
        control<QAction>("pilotItem")->trigger();
        auto* dialog = latest<PilotDialog>("pilotDialog");
        dialog->findChild<QComboBox*>("pilotName")->setCurrentText(name);
        dialog->accept();
    }

    // Opens the logbook from its menu item. The table returned is the one the filters, sorting and
    // deletion then work on, so a test may keep the pointer until the window is made anew.
    QTableWidget* logbook()
    {
        control<QAction>("logbookItem")->trigger();
        return control<QTableWidget>("logbookTable");
    }

    // Reads the rows from top to bottom as now filtered and sorted. The logbook must have been
    // opened first, and each cell must have an item, since item() gives null for one without.
    QStringList column(int index)
    {
        QTableWidget* table = control<QTableWidget>("logbookTable");
        QStringList cells;
        for (int row = 0; row < table->rowCount(); ++row)
            cells << table->item(row, index)->text();
        return cells;
    }

    // Flattens the table row by row, so that two debriefs can be compared in one go: with 4
    // columns, row 1 column 2 is string 1 * 4 + 2 = 6.
    static QStringList cellsOf(const QTableWidget& table)
    {
        QStringList cells;
        for (int row = 0; row < table.rowCount(); ++row)
            for (int c = 0; c < table.columnCount(); ++c)
                cells << table.item(row, c)->text();
        return cells;
    }

    // For the tests that alter the file behind the trainer's back; they destroy the window first.
    QString logbookPath() const { return home.filePath("logbook.sqlite"); }
};

TEST_F(LogbookWindowTest, AFlightAtItsGoalIsKeptAndOpensAsTheSameDebriefFromItsRecordAfterARestart)
{
    QDialog* flown = flownToTheGoal();
    ASSERT_NE(flown, nullptr);
    // Text and picture are copied out as values here, because the dialog belongs to the window
    // that restart() replaces.
    const QStringList criteria = cellsOf(*flown->findChild<QTableWidget*>("criteriaTable"));
    const QImage picture = flown->findChild<QLabel*>("debriefPicture")->pixmap().toImage();
    const QString score = flown->findChild<QLabel*>("debriefScore")->text();
    EXPECT_TRUE(flown->findChild<QLabel*>("debriefPilot")->text().startsWith("Flown by " + loginName() + " on "));
    flown->close();

    restart();
    QTableWidget* table = logbook();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, PilotColumn)->text(), loginName());
    EXPECT_EQ(table->item(0, ExerciseColumn)->text(), "Track a radial outbound");
    EXPECT_EQ(table->item(0, StandardColumn)->text(), "Trainer");
    // The debrief's score line holds more than the table's result, so the one is looked for inside
    // the other.
    EXPECT_TRUE(score.contains(table->item(0, ResultColumn)->text())) << score.toStdString();
    EXPECT_FALSE(control<QLabel>("logbookNotice")->isVisible());
    table->selectRow(0);
    control<QPushButton>("openFlightButton")->click();
    QDialog* logged = latest<QDialog>("debriefDialog");
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(logged->findChild<QLabel*>("debriefScore")->text(), score);
    EXPECT_EQ(cellsOf(*logged->findChild<QTableWidget*>("criteriaTable")), criteria);
    EXPECT_EQ(logged->findChild<QLabel*>("debriefPicture")->pixmap().toImage(), picture);

    // The export has every criterion as a number with its unit.
    QTemporaryDir folder;
    const QString path = folder.filePath("flights.csv");
    // exportTo returns nothing when it succeeds; a value is its failure.
    ASSERT_EQ(latest<LogbookWindow>("logbookWindow")->exportTo(path), std::nullopt);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    // The heading and the one flight. SkipEmptyParts drops the empty piece after a final line
    // break, which would otherwise count as a third line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("Largest deviation (degrees),Largest deviation target (degrees)"))
        << lines[0].toStdString();
    // The commas on both sides make this a match of whole fields, not of part of a longer name.
    EXPECT_TRUE(lines[1].contains("," + loginName() + ",Track a radial outbound,")) << lines[1].toStdString();
}

TEST_F(LogbookWindowTest, AFlightNamesItsStandardAndOpensAndExportsWithItAndTheLimitsTheTrainersStoodFor)
{
    abandoned(1);
    // The window goes before the file is opened for writing, so the trainer reads the changed rows
    // when it starts again.
    window.reset();
    {
        // As the flight is kept when flown under the FAA's standard, whose first limit the
        // trainer's stood in for.
        SqliteDatabase logbookFile(logbookPath().toStdString(), SqliteDatabase::Mode::ReadWrite);
        logbookFile.execute("UPDATE flights SET standard = 'faa-ir'");
        // In SQLite a comparison gives 1 or 0, so this one statement sets the mark on the first
        // criterion and clears it on the others. The block ends before start(), which closes this
        // connection.
        logbookFile.execute("UPDATE criteria SET trainers_limit = (position = 0)");
    }
    start();
    QTableWidget* table = logbook();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(StandardColumn)->text(), "Standard");
    EXPECT_EQ(table->item(0, StandardColumn)->text(), "FAA IR ACS");
    auto* logbookWindow = latest<LogbookWindow>("logbookWindow");
    // Catches the flight as the logbook hands it over, so that the standard and each criterion's
    // mark can be checked as values and not through the debrief's text.
    std::optional<FinishedFlight> asked;
    QObject::connect(logbookWindow, &LogbookWindow::debriefAsked,
                     [&asked](const FinishedFlight& flight) { asked = flight; });
    table->selectRow(0);
    control<QPushButton>("openFlightButton")->click();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->result.exercise.standard, Standard::FaaInstrument);
    const std::vector<Criterion>& criteria = asked->result.criteria;
    // With a single criterion the none_of below would have an empty range and pass without
    // checking anything.
    ASSERT_GE(criteria.size(), 2u);
    EXPECT_TRUE(criteria[0].trainersLimit);
    EXPECT_TRUE(std::none_of(criteria.begin() + 1, criteria.end(), [](const Criterion& c) { return c.trainersLimit; }));

    QTemporaryDir folder;
    const QString path = folder.filePath("flights.csv");
    ASSERT_EQ(logbookWindow->exportTo(path), std::nullopt);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The second field has a comma of its own, so it must stand in quotes to remain one field of
    // the line.
    EXPECT_TRUE(lines[1].contains(",FAA IR ACS,\"FAA IR ACS, Area V Task A\",")) << lines[1].toStdString();
}

TEST_F(LogbookWindowTest, TheFlightsAreListedNewestFirstByPilotAndExerciseAndSortedByAnyColumn)
{
    // Three flights in all, oldest first: Ann exercise 1, Ann exercise 2, Ben exercise 2. The
    // lists expected below follow from this order.
    choosePilot("Ann");
    abandoned(1);
    abandoned(2);
    choosePilot("  Ben  ");
    // The spaces typed around the name are gone.
    EXPECT_EQ(control<QLabel>("exercisePilot")->text(), "Pilot: Ben");
    abandoned(2);
    logbook();
    // The pilot's own flights first.
    EXPECT_EQ(column(PilotColumn), QStringList{"Ben"});
    auto* pilots = control<QComboBox>("pilotFilter");
    pilots->setCurrentText("Ann");
    // Ann flew exercise 2 after exercise 1, so it comes first.
    EXPECT_EQ(column(ExerciseColumn),
              (QStringList{"Track a course inbound to the station", "Track a radial outbound"}));
    pilots->setCurrentIndex(0); // all pilots
    EXPECT_EQ(column(PilotColumn), (QStringList{"Ben", "Ann", "Ann"}));
    // Entry 0 stands for all exercises, so entry 2 is exercise 2, which Ben and Ann each flew
    // once.
    control<QComboBox>("exerciseFilter")->setCurrentIndex(2);
    EXPECT_EQ(column(PilotColumn), (QStringList{"Ben", "Ann"}));
    control<QComboBox>("exerciseFilter")->setCurrentIndex(0);
    control<QTableWidget>("logbookTable")->sortItems(ExerciseColumn, Qt::AscendingOrder);
    // The names part at their ninth letter, c before r, so ascending order puts the inbound
    // exercise on top.
    EXPECT_EQ(column(ExerciseColumn).first(), "Track a course inbound to the station");
    EXPECT_EQ(column(ExerciseColumn).last(), "Track a radial outbound");

    // The pilot is the one chosen last, after a restart too.
    restart();
    logbook();
    EXPECT_EQ(control<QComboBox>("pilotFilter")->currentText(), "Ben");
    EXPECT_EQ(column(PilotColumn), QStringList{"Ben"});
}

TEST_F(LogbookWindowTest, ProgressChartsThePilotsFlightsOfTheChosenExercise)
{
    // An abandoned flight has no score, so both are expected in the series of unscored flights and
    // not among the scores.
    abandoned(2);
    abandoned(2);
    logbook();
    // isHidden() asks about the label's own setting, so the answer does not depend on whether the
    // windows around it are shown.
    EXPECT_FALSE(control<QLabel>("progressHint")->isHidden()) << "no exercise chosen";
    control<QComboBox>("exerciseFilter")->setCurrentIndex(2);
    EXPECT_TRUE(control<QLabel>("progressHint")->isHidden());
    const QChart* score = control<QChartView>("scoreChart")->chart();
    const auto* unscored = score->findChild<QXYSeries*>("unscored");
    ASSERT_NE(unscored, nullptr);
    EXPECT_EQ(unscored->count(), 2);
    EXPECT_TRUE(score->title().contains(loginName())) << score->title().toStdString();
}

TEST_F(LogbookWindowTest, PractiseNextBriefsTheExerciseTheLogbookShowsWeakestAndSaysWhy)
{
    // Opens the brief Practise next gives, checks its reason against the rule's own text and
    // returns its title. Rejecting the brief starts no flight, so asking leaves the logbook as it
    // was.
    const auto practisedNext = [this] {
        control<QAction>("practiseNextItem")->trigger();
        QDialog* brief = latest<QDialog>("exerciseBrief");
        EXPECT_EQ(brief->findChild<QLabel*>("briefChosenBecause")->text().toStdString(), practiseNextRule());
        const QString title = brief->windowTitle();
        brief->reject();
        return title;
    };
    // With an empty logbook the first exercise is given; once that has been flown, though only
    // abandoned, the choice moves on to the second.
    EXPECT_EQ(practisedNext(), "Quorvane - Track a radial outbound");
    abandoned(1);
    EXPECT_EQ(practisedNext(), "Quorvane - Track a course inbound to the station");
    // The menu's own exercises say nothing of why.
    control<QAction>("exercise4Item")->trigger();
    // isVisibleTo asks whether the label would show when its dialog does, whatever the dialog's
    // own state on the screen.
    EXPECT_FALSE(latest<QDialog>("exerciseBrief")
                     ->findChild<QLabel*>("briefChosenBecause")
                     ->isVisibleTo(latest<QDialog>("exerciseBrief")));
}

TEST_F(LogbookWindowTest, AFlightIsDeletedOnlyOnceTheStudentSaysYes)
{
    abandoned(1);
    abandoned(2);
    QTableWidget* table = logbook();
    ASSERT_EQ(table->rowCount(), 2);
    // Row 0 is the one deleted, so the older flight in row 1 has to remain.
    const QString kept = table->item(1, ExerciseColumn)->text();
    // Cancel comes first. Had it deleted the flight all the same, Yes would delete the second one
    // and the count after the loop would be 0, not 1.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Yes}) {
        table->selectRow(0);
        control<QPushButton>("deleteFlightButton")->click();
        // click() returns with the question still open, so the test can find the box and press its
        // button.
        auto* confirmation = latest<QMessageBox>("deleteConfirmation");
        ASSERT_NE(confirmation, nullptr);
        confirmation->button(answer)->click();
    }
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, ExerciseColumn)->text(), kept);
    // The deletion must have reached the file, not only the table.
    restart();
    EXPECT_EQ(logbook()->rowCount(), 1);
}

TEST_F(LogbookWindowTest, TwoTrainersOnOneLogbookAtOnceKeepBothFlights)
{
    // A second trainer on the same files, opened before either flight ends, so neither can have
    // read the other's flight at its start.
    MainWindow second(machine.services(), trainerFilesIn(home.path()));
    // Without its timer the second trainer does not tick by itself in the middle of the test.
    second.findChild<QTimer*>("simulatorTimer")->stop();
    second.findChild<QAction*>("exercise4Item")->trigger();
    second.findChildren<QDialog*>("exerciseBrief").back()->findChild<QPushButton*>("briefStartButton")->click();
    abandoned(1);
    // The second flight ends after the first was kept, so writing it must add to the file and not
    // replace what the second trainer knew of at its start.
    second.findChild<QAction*>("abandonItem")->trigger();
    logbook();
    QStringList flown = column(ExerciseColumn);
    // Sorted because only the presence of both flights matters here, not their order.
    flown.sort();
    EXPECT_EQ(flown, (QStringList{"DME arc", "Track a radial outbound"}));
}

TEST_F(LogbookWindowTest, ALogbookThatIsDamagedIsSaidOnceLeftAsItIsAndTheRunsFlightsAreKeptInMemory)
{
    window.reset(); // the trainer is not running while the file is damaged
    {
        QFile damaged(logbookPath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // A true SQLite heading of 16 bytes with no database behind it. The length is given
        // because the text has a null inside, where writing it as a plain string would stop: 16 +
        // 31 letters and spaces + the closing null = 48.
        damaged.write("SQLite format 3\0 and then nothing a logbook has", 48);
    }
    // The bytes as the trainer finds them, for the comparison at the end.
    const QByteArray before = [this] {
        QFile file(logbookPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    start();
    auto* message = latest<QMessageBox>("logbookMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(logbookPath())) << message->text().toStdString();
    message->close();
    abandoned(1);
    abandoned(3);
    // A closed box may still be a child of the window, so the test looks for a visible one and
    // does not count them.
    for (const QMessageBox* box : window->findChildren<QMessageBox*>("logbookMessage"))
        EXPECT_FALSE(box->isVisible()) << "said once: " << box->text().toStdString();
    QTableWidget* table = logbook();
    ASSERT_EQ(table->rowCount(), 2);
    // The star on the date marks a flight that is not in the file.
    EXPECT_TRUE(table->item(0, DateColumn)->text().endsWith(" *"));
    EXPECT_TRUE(control<QLabel>("logbookNotice")->isVisible());
    EXPECT_TRUE(control<QLabel>("logbookNotice")->text().contains(logbookPath()));
    // Row 1 is the older flight, the first one abandoned; its debrief has to open from memory
    // alone.
    table->selectRow(1);
    control<QPushButton>("openFlightButton")->click();
    EXPECT_EQ(latest<QDialog>("debriefDialog")->findChild<QLabel*>("debriefReason")->text(),
              "Abandoned: chosen from the Training menu.");
    QFile file(logbookPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte the same: neither the start nor the two flights wrote to the damaged file.
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
