/*
 * Shows a finished lesson once, from the session as it stands at construction. Each result becomes
 * a table row in the order of the session's list, and verdictOf() sums up the lesson above them.
 * Nothing of the session is kept, so it need not outlive the constructor. The buttons end the
 * dialog in two ways: again accepts it and emits againChosen(), close rejects it.
 */
#include "lessonSummaryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "uiFonts.h"

namespace {

// Without a lesson score no pass or fail is given. With a score of 82 and a pass mark of 70 the
// text is "Lesson score 82 (70 needed): passed".
QString verdictOf(const LessonSession& session)
{
    const LessonScore score = session.score();
    const QString mark = QString("%1 needed").arg(session.lesson().passMark);
    if (!score.score)
        return "Not every step was scored (" + mark + ")";
    return QString("Lesson score %1 (%2): %3").arg(*score.score).arg(mark, score.passed ? "passed" : "not passed");
}

} // namespace

LessonSummaryDialog::LessonSummaryDialog(const LessonSession& session, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("lessonSummary");
    setWindowTitle("Quorvane - Lesson");
    setFont(uiFont(13));
    auto* title = new QLabel(QString::fromStdString(session.lesson().title), this);
    title->setFont(uiFont(15, QFont::Bold));
    auto* verdict = new QLabel(verdictOf(session), this);
    verdict->setObjectName("lessonVerdict");

    const std::vector<ExerciseResult>& results = session.results();
    auto* steps = new QTableWidget(static_cast<int>(results.size()), 4, this);
    steps->setObjectName("lessonSteps");
    steps->setHorizontalHeaderLabels({"Step", "Exercise", "Score", "Result"});
    steps->verticalHeader()->hide();
    steps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Steps count from 1 for the reader, results from 0. A step without a score shows a dash, so
    // that it is not taken for a zero. The table owns the items it is given.
    for (int row = 0; row < steps->rowCount(); ++row) {
        const ExerciseResult& result = results[static_cast<size_t>(row)];
        const QStringList cells{QString::number(row + 1), QString::fromStdString(exerciseTitle(result.exercise.kind)),
                                result.score ? QString::number(*result.score) : "-",
                                QString::fromStdString(outcomeText(result))};
        for (int column = 0; column < cells.size(); ++column)
            steps->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    steps->resizeColumnsToContents();
    steps->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* again = buttons->addButton("Fly the lesson again", QDialogButtonBox::ActionRole);
    again->setObjectName("lessonAgainButton");
    QPushButton* close = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    close->setObjectName("lessonCloseButton");
    // Enter closes the dialog rather than starting the lesson over.
    close->setDefault(true);
    // Accepted before the signal, so the summary is already hidden when a receiver starts the
    // lesson again.
    connect(again, &QPushButton::clicked, this, [this] {
        accept();
        emit againChosen();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(verdict);
    layout->addWidget(steps);
    layout->addWidget(buttons);
    // Grows by 30 pixels a step: five steps give a height of 350.
    resize(520, 200 + 30 * steps->rowCount());
}
