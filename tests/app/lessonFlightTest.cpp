#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "course.h"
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
    {"exercise": "radial outbound", "note": "Set the OBS first.",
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

} // namespace
