#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "course.h"
#include "lessonFile.h"
#include "logbook.h"
#include "logbookWindow.h"
#include "pilotDialog.h"
#include "trainerFiles.h"
#include "trainerFixture.h"

namespace {

// Two radials outbound from station 1, flown out to their goals at once.
const char* twoStepLesson = R"({
  "format": 1,
  "title": "Radials outbound",
  "passMark": 50,
  "steps": [
    {"exercise": "radial outbound", "note": "Set the OBS first.", "limits": {"trackDegrees": 5},
     "start": {"station": 1, "radial": 90, "distance": 1, "heading": 90, "obs": 90, "course": 90, "goalDistance": 4}},
    {"exercise": "radial outbound",
     "start": {"station": 1, "radial": 180, "distance": 1, "heading": 180, "obs": 180, "course": 180, "goalDistance": 4}}
  ]
})";

class LessonFlightTest : public TrainerFixture {
protected:
    std::filesystem::path lessonFile(const char* name, const QByteArray& text) const
    {
        const QString path = home.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path.toStdString();
    }

    // The step briefed now, started and carried past its goal; its debrief.
    QDialog* flyBriefedStep()
    {
        QDialog* brief = latest<QDialog>("exerciseBrief");
        EXPECT_NE(brief, nullptr);
        brief->findChild<QPushButton*>("briefStartButton")->click();
        tick();
        Exercise flown;
        flown.station = state().stationIndex;
        flown.askedCourse = static_cast<int>(std::lround(state().obsCourse));
        flown.goalMiles = 4;
        carryPastTheGoal(flown);
        return latest<QDialog>("debriefDialog");
    }
};

TEST_F(LessonFlightTest, ALessonsStepsAreFlownInOrderToItsSummaryAndLoggedWithIt)
{
    window->openLesson(lessonFile("radials.qvlesson", twoStepLesson));
    QDialog* brief = latest<QDialog>("exerciseBrief");
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->findChild<QLabel*>("briefChosenBecause")->text(),
              "Lesson \u201cRadials outbound\u201d, step 1 of 2. Set the OBS first.");
    EXPECT_TRUE(brief->findChild<QLabel*>("briefTolerances")->text().contains("within 5\u00b0 at least 90 %"));
    EXPECT_TRUE(brief->findChild<QLabel*>("briefStandard")->text().contains("the lesson's tighter figures"));
    EXPECT_TRUE(brief->findChild<QLabel*>("briefStartNumber")->isHidden()) << "a start written out in full";
    QDialog* first = flyBriefedStep();
    ASSERT_NE(first, nullptr);
    QPushButton* next = first->findChild<QPushButton*>("debriefNewButton");
    EXPECT_EQ(next->text(), "Next step");
    next->click();
    EXPECT_EQ(latest<QDialog>("exerciseBrief")->findChild<QLabel*>("briefChosenBecause")->text(),
              "Lesson \u201cRadials outbound\u201d, step 2 of 2.");
    QDialog* second = flyBriefedStep();
    ASSERT_NE(second, nullptr);
    QPushButton* summaryButton = second->findChild<QPushButton*>("debriefNewButton");
    EXPECT_EQ(summaryButton->text(), "Lesson summary");
    summaryButton->click();
    QDialog* summary = latest<QDialog>("lessonSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->findChild<QLabel*>("lessonVerdict")->text().endsWith("(50 needed): passed"))
        << summary->findChild<QLabel*>("lessonVerdict")->text().toStdString();
    EXPECT_EQ(summary->findChild<QTableWidget*>("lessonSteps")->rowCount(), 2);
    summary->close();

    window.reset(); // the logbook read as another trainer would
    Outcome<std::unique_ptr<Logbook>> logbook = Logbook::open(trainerFilesIn(home.path()).logbook);
    ASSERT_TRUE(logbook) << logbook.message();
    const Outcome<std::vector<FlightSummary>> flights = logbook.value()->flights();
    ASSERT_EQ(flights->size(), 2u);
    Outcome<std::vector<LessonFlight>> lessonFlights = logbook.value()->lessonFlights(flights.value()[0].pilot);
    ASSERT_EQ(lessonFlights->size(), 2u);
    EXPECT_EQ(lessonFlights.value()[0].lesson.step, 0);
    EXPECT_EQ(lessonFlights.value()[1].lesson.step, 1);
    EXPECT_EQ(lessonFlights.value()[0].lesson.run, lessonFlights.value()[1].lesson.run);
    EXPECT_EQ(lessonFlights.value()[0].lesson.stepCount, 2);
}

TEST_F(LessonFlightTest, ABadLessonFileIsSaidAndNothingOfItStarts)
{
    window->openLesson(lessonFile("broken.qvlesson", R"({"format": 1, "title": "Holds", "steps": [}")"));
    QApplication::processEvents();
    EXPECT_EQ(latest<QDialog>("exerciseBrief"), nullptr);
    const QList<QMessageBox*> messages = window->findChildren<QMessageBox*>();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.back()->text().contains("broken.qvlesson")) << messages.back()->text().toStdString();
}

// The course window's progress from a logbook prepared as the flights of earlier runs leave it.
TEST_F(LessonFlightTest, TheCourseWindowShowsEachLessonsProgressAndContinuesWithTheFirstNotPassed)
{
    const CourseReading shipped = readCourse(trainerFilesIn(home.path()).course);
    ASSERT_TRUE(shipped.course) << shipped.error;
    const std::vector<CourseLesson>& lessons = shipped.course->lessons;
    ASSERT_GE(lessons.size(), 3u);
    window.reset();
    const std::chrono::sys_seconds flownOn{std::chrono::seconds(1798761600)};
    {
        Outcome<std::unique_ptr<Logbook>> logbook = Logbook::open(trainerFilesIn(home.path()).logbook);
        ASSERT_TRUE(logbook) << logbook.message();
        // Every step of a run flown at this score, by the trainer's first pilot.
        const auto logRun = [&](const Lesson& lesson, const char* run, int score) {
            for (int step = 0; step < static_cast<int>(lesson.steps.size()); ++step) {
                ExerciseResult result;
                result.score = score;
                const FlightLesson tag{lesson.title, run, step, static_cast<int>(lesson.steps.size()), lesson.passMark};
                EXPECT_TRUE(logbook.value()->saveFlight(loginName().toStdString(), result, {}, flownOn, tag));
            }
        };
        logRun(lessons[0].lesson, "first", 95);
        logRun(lessons[1].lesson, "second", 40);
    }
    start();
    control<QAction>("courseItem")->trigger();
    auto* course = latest<QWidget>("courseWindow");
    ASSERT_NE(course, nullptr);
    auto* table = course->findChild<QTableWidget*>("courseTable");
    ASSERT_EQ(table->rowCount(), static_cast<int>(lessons.size()));
    EXPECT_EQ(table->item(0, 2)->text(), "passed on " + localTimeText(flownOn) + ", best 95");
    EXPECT_EQ(table->item(1, 2)->text(), "flown, best 40");
    EXPECT_EQ(table->item(2, 2)->text(), "not started");
    course->findChild<QPushButton*>("courseContinueButton")->click();
    QDialog* brief = latest<QDialog>("exerciseBrief");
    ASSERT_NE(brief, nullptr);
    EXPECT_TRUE(
        brief->findChild<QLabel*>("briefChosenBecause")
            ->text()
            .startsWith(
                QString("Lesson \u201c%1\u201d, step 1 of").arg(QString::fromStdString(lessons[1].lesson.title))));
}

// An instructor flies to where a step starts and saves it: a new file of one step, then a second
// step added to it; a file the trainer cannot read whole is left byte for byte.
TEST_F(LessonFlightTest, SaveAsLessonStepAddsTheSituationNowToANewOrOpenLessonFile)
{
    const auto saveStepTo = [this](const std::filesystem::path& path, int kind, int course) {
        control<QAction>("saveLessonStepItem")->trigger();
        QDialog* dialog = latest<QDialog>("lessonStepDialog");
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("lessonStepExercise")->setCurrentIndex(kind);
        dialog->findChild<QSpinBox*>("lessonStepCourse")->setValue(course);
        dialog->accept();
        auto* files = latest<QFileDialog>("saveLessonDialog");
        ASSERT_NE(files, nullptr);
        emit files->fileSelected(QString::fromStdString(path.string()));
        files->close();
        QApplication::processEvents();
    };
    const StationPosition station = state().station(1);
    state().aircraftX = station.x - 5 * state().speedScale; // 5 NM east: on the 090 radial
    state().aircraftY = station.y;
    state().heading = 300;
    state().airspeed = 120;
    const std::filesystem::path path = home.filePath("today.qvlesson").toStdString();
    saveStepTo(path, static_cast<int>(ExerciseKind::CourseInbound), 270);
    state().heading = 250;
    saveStepTo(path, static_cast<int>(ExerciseKind::Hold), 270);

    const LessonReading saved = readLessonFile(path);
    EXPECT_TRUE(window->findChildren<QMessageBox*>().isEmpty());
    ASSERT_TRUE(saved.lesson) << saved.error;
    EXPECT_EQ(saved.lesson->title, "today");
    ASSERT_EQ(saved.lesson->steps.size(), 2u);
    EXPECT_EQ(saved.lesson->steps[0].kind, ExerciseKind::CourseInbound);
    EXPECT_EQ(saved.lesson->steps[0].start.radial, 90);
    EXPECT_EQ(saved.lesson->steps[0].start.distance, 5);
    EXPECT_EQ(saved.lesson->steps[0].start.heading, 300);
    EXPECT_EQ(saved.lesson->steps[1].kind, ExerciseKind::Hold);
    EXPECT_EQ(saved.lesson->steps[1].start.heading, 250);

    const QByteArray damaged = R"({"format": 1, "title": "Mine", "steps": [)";
    const std::filesystem::path broken = lessonFile("broken.qvlesson", damaged);
    saveStepTo(broken, static_cast<int>(ExerciseKind::CourseInbound), 270);
    QFile file(QString::fromStdString(broken.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
    EXPECT_EQ(window->findChildren<QMessageBox*>().size(), 1) << "and it is said";

    // Stopped: no lesson's start is below 60 knots, so none is written.
    state().airspeed = 0;
    saveStepTo(home.filePath("still.qvlesson").toStdString(), static_cast<int>(ExerciseKind::Hold), 90);
    EXPECT_FALSE(QFile::exists(home.filePath("still.qvlesson")));
}

} // namespace
