/*
 * Lists a course's lessons with the pilot's progress in each, and passes the lesson to fly to
 * whoever listens. The constructor fills in titles and step counts; showProgress later writes the
 * progress column and notes which lesson Continue means. Start, Continue and a double click all go
 * through choose, which closes the window and emits lessonChosen.
 */
#include "courseWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "logbookWindow.h"
#include "uiFonts.h"

QString progressText(const LessonProgress& progress)
{
    if (!progress.flown)
        return "not started";
    const QString best = progress.bestScore ? QString(", best %1").arg(*progress.bestScore) : QString();
    // A pass is told before a mere flight, and the best score, if there is one, follows either.
    if (progress.passedUtc)
        return "passed on " + localTimeText(*progress.passedUtc) + best;
    return "flown" + best;
}

CourseWindow::CourseWindow(Course course, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , course_(std::move(course))
{
    setObjectName("courseWindow");
    setWindowTitle("Quorvane - Course");
    setFont(uiFont(13));
    auto* title = new QLabel(QString::fromStdString(course_.title), this);
    title->setFont(uiFont(15, QFont::Bold));
    table_ = new QTableWidget(static_cast<int>(course_.lessons.size()), 3, this);
    table_->setObjectName("courseTable");
    table_->setHorizontalHeaderLabels({"Lesson", "Steps", "Progress"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const Lesson& lesson = course_.lessons[static_cast<size_t>(row)].lesson;
        table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(lesson.title)));
        table_->setItem(row, 1, new QTableWidgetItem(QString::number(lesson.steps.size())));
        // Left empty but needed: showProgress sets the text of this item and does not create one.
        table_->setItem(row, 2, new QTableWidgetItem);
    }
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->selectRow(0);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton("Start", QDialogButtonBox::ActionRole);
    start->setObjectName("courseStartButton");
    QPushButton* next = buttons->addButton("Continue", QDialogButtonBox::ActionRole);
    next->setObjectName("courseContinueButton");
    next->setDefault(true);
    QPushButton* close = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    // With no current row this passes -1, which choose ignores.
    connect(start, &QPushButton::clicked, this, [this] { choose(table_->currentRow()); });
    connect(next, &QPushButton::clicked, this, [this] { choose(firstNotPassed_); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(560, 420);
}

// Can be called again whenever the runs change, as it starts afresh each time. Runs are matched to
// a lesson by its title. With lessons 1 and 2 passed and 3 not, firstNotPassed_ becomes 2, the row
// of the third.
void CourseWindow::showProgress(const std::vector<LessonRun>& runs)
{
    firstNotPassed_ = -1;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const LessonProgress progress = lessonProgress(runs, course_.lessons[static_cast<size_t>(row)].lesson.title);
        table_->item(row, 2)->setText(progressText(progress));
        if (firstNotPassed_ < 0 && !progress.passedUtc)
            firstNotPassed_ = row;
    }
    // Every lesson passed: Continue goes round again.
    if (firstNotPassed_ < 0)
        firstNotPassed_ = 0;
    table_->resizeColumnToContents(2);
}

void CourseWindow::choose(int row)
{
    // Catches the -1 of a table without a current row, and also an empty course, where
    // firstNotPassed_ is 0 but there is no lesson 0.
    if (row < 0 || row >= static_cast<int>(course_.lessons.size()))
        return;
    // Closed before the signal, so the window is out of the way when the lesson starts.
    close();
    emit lessonChosen(course_.lessons[static_cast<size_t>(row)].lesson);
}
