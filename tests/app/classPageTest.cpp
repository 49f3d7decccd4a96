// The school's page of the logbook window, filled from the class table as the server gives it:
// each pilot by each exercise, who passed and who is stuck, the dates that bound it, and a
// server that cannot be read said in a line while the page goes on answering.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "classPage.h"

namespace {

constexpr std::chrono::sys_seconds christmas{std::chrono::seconds(1798200000)};

ClassCell cell(const char* pilot, ExerciseKind exercise, int flights, std::optional<int> latest,
               std::optional<int> best, bool passed, const char* student)
{
    return {pilot, exercise, flights, latest, best, passed, christmas, student};
}

// As the server orders them: by pilot, then by the login that sent them, then by exercise. Ben's
// login sent a flight under Ann's name, which stays apart from hers.
const std::vector<ClassCell> classCells{
    cell("Ann", ExerciseKind::RadialOutbound, 1, 91, 91, true, "ann"),
    cell("Ann", ExerciseKind::Hold, 4, 40, 55, false, "ann"),
    cell("Ann", ExerciseKind::RadialOutbound, 1, 100, 100, true, "ben"),
    cell("Ben", ExerciseKind::CourseInbound, 2, 60, 62, false, "ben"),
    cell("Ben", ExerciseKind::DmeArc, 3, std::nullopt, std::nullopt, false, "ben"),
    cell("Cy", ExerciseKind::AdfBearing, 5, 70, 88, true, "cy"),
};

int columnOf(ExerciseKind kind) { return 1 + static_cast<int>(kind); }

struct ClassPageTest : testing::Test {
    ClassPage page;
    QTableWidget* table = page.findChild<QTableWidget*>("classTable");
    QLabel* status = page.findChild<QLabel*>("classStatus");
};

TEST_F(ClassPageTest, EachPilotIsARowAndEachExerciseAColumnWithTheFlightsScoresAndWhoIsStuck)
{
    std::optional<bool> wholeClass;
    QObject::connect(&page, &ClassPage::loginKnown, [&wholeClass](bool whole) { wholeClass = whole; });
    page.showClass({true, classCells, {}});
    EXPECT_EQ(wholeClass, true);
    ASSERT_EQ(table->rowCount(), 4);
    ASSERT_EQ(table->columnCount(), 1 + exerciseKindCount);
    EXPECT_EQ(table->horizontalHeaderItem(columnOf(ExerciseKind::AdfBearing))->text(),
              "ADF: track a bearing\nto the station in a\ncrosswind");

    struct Case {
        int row;
        ExerciseKind exercise;
        const char* text;
        const char* tipHas;
    };
    const Case cases[] = {
        {0, ExerciseKind::RadialOutbound, "Passed · 1 flight\nlatest 91 · best 91", "1 flight, passed."},
        {0, ExerciseKind::Hold, "Stuck · 4 flights\nlatest 40 · best 55", "4 flights and none passed: stuck"},
        {1, ExerciseKind::RadialOutbound, "Passed · 1 flight\nlatest 100 · best 100", "1 flight, passed."},
        {2, ExerciseKind::CourseInbound, "Not passed · 2 flights\nlatest 60 · best 62", "not passed."},
        // Three abandoned flights are stuck as much as three failed ones.
        {2, ExerciseKind::DmeArc, "Stuck · 3 flights\nno score yet", "Latest score -, best -"},
        {3, ExerciseKind::AdfBearing, "Passed · 5 flights\nlatest 70 · best 88", "Cy, ADF"},
        {3, ExerciseKind::Hold, "-", "Not flown"},
    };
    for (const Case& c : cases) {
        const QTableWidgetItem* item = table->item(c.row, columnOf(c.exercise));
        SCOPED_TRACE(c.text);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(item->toolTip().contains(c.tipHas)) << item->toolTip().toStdString();
    }
    EXPECT_NE(table->item(0, columnOf(ExerciseKind::Hold))->background(),
              table->item(0, columnOf(ExerciseKind::RadialOutbound))->background());
    EXPECT_EQ(table->item(0, 0)->text(), "Ann (ann) (stuck)");
    EXPECT_EQ(table->item(0, 0)->toolTip(), "Stuck in: Hold at the station");
    EXPECT_EQ(table->item(1, 0)->text(), "Ann (ben)");
    EXPECT_EQ(table->item(2, 0)->toolTip(), "Stuck in: DME arc");
    EXPECT_EQ(table->item(3, 0)->text(), "Cy (cy)");
    EXPECT_EQ(status->text(), "The class: 4 pilots, 2 of them stuck in an exercise.");

    // A student reads their own; a later reading leaves nothing of the earlier.
    page.showClass({false, {classCells[3]}, "The school's logbook is only read here."});
    EXPECT_EQ(wholeClass, false);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Ben");
    EXPECT_EQ(table->item(0, columnOf(ExerciseKind::DmeArc))->text(), "-");
    EXPECT_EQ(status->text(), "Your flights on the school's server. The school's logbook is only read here.");
    page.showClass({false, {}, {}});
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(status->text(), "No flights on the school's server yet.");
}

// The last day chosen counts whole, in local time.
TEST_F(ClassPageTest, TheDatesBoundTheFlightsFromTheFirstDaysStartToTheLastDaysEnd)
{
    EXPECT_FALSE(page.filter().from || page.filter().until);
    const QDate first(2026, 12, 1);
    const QDate last(2026, 12, 24);
    page.findChild<QCheckBox*>("classFromCheck")->setChecked(true);
    page.findChild<QDateEdit*>("classFromDate")->setDate(first);
    page.findChild<QCheckBox*>("classUntilCheck")->setChecked(true);
    page.findChild<QDateEdit*>("classUntilDate")->setDate(last);
    const ClassFilter filter = page.filter();
    ASSERT_TRUE(filter.from && filter.until);
    const auto at = [](const QDate& day, int hour, int minute) {
        return std::chrono::sys_seconds(std::chrono::seconds(QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch()));
    };
    const auto counted
        = [&filter](std::chrono::sys_seconds start) { return start >= *filter.from && start < *filter.until; };
    EXPECT_FALSE(counted(at(first.addDays(-1), 23, 59)));
    EXPECT_TRUE(counted(at(first, 0, 0)));
    EXPECT_TRUE(counted(at(last, 23, 59)));
    EXPECT_FALSE(counted(at(last.addDays(1), 0, 0)));
    page.findChild<QCheckBox*>("classFromCheck")->setChecked(false);
    EXPECT_FALSE(page.filter().from);
    EXPECT_FALSE(page.findChild<QDateEdit*>("classFromDate")->isEnabled());
}

// The page says at once that it reads; a failure comes as a line, not a dialog, for the class
// and for a pilot's progress alike.
TEST_F(ClassPageTest, AServerThatCannotBeReadIsSaidInALineOfThePage)
{
    const auto answered = [](const QLabel* line) {
        const QDeadlineTimer deadline(20000);
        while (line->text() == "Reading the school's logbook..." && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return line->text();
    };
    page.readFrom(schoolServer("host=127.0.0.1 port=1 dbname=school user=cy connect_timeout=5").value());
    EXPECT_EQ(status->text(), "Reading the school's logbook...");
    EXPECT_TRUE(answered(status).contains("cannot be opened")) << status->text().toStdString();
    EXPECT_TRUE(status->text().contains("school on 127.0.0.1:1 as cy")) << status->text().toStdString();

    page.showClass({true, classCells, {}});
    const auto* hint = page.findChild<QLabel*>("classProgressHint");
    EXPECT_EQ(hint->text(), "Choose a pilot's exercise in the table to see the progress.");
    table->setCurrentCell(0, columnOf(ExerciseKind::Hold));
    EXPECT_EQ(hint->text(), "Reading the school's logbook...");
    EXPECT_TRUE(answered(hint).contains("cannot be opened")) << hint->text().toStdString();
    EXPECT_EQ(QApplication::topLevelWidgets(), QWidgetList{&page}); // no message box
}

} // namespace
