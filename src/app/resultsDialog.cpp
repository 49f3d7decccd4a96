/*
 * Shows session results as a read-only table and writes them out as CSV. showResults keeps a copy
 * of the entries beside the cells it fills, and the export is made from that copy, not from the
 * table's text. exportChosen asks for a path and hands it to exportTo, which returns an error text
 * on failure and nothing on success; only exportChosen shows a message.
 */
#include "resultsDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "uiFonts.h"

ResultsDialog::ResultsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("resultsDialog");
    setWindowTitle("Quorvane - Results");
    setFont(uiFont(13));
    table_ = new QTableWidget(0, 8, this);
    table_->setObjectName("resultsTable");
    table_->setHorizontalHeaderLabels(
        {"Exercise", "Start number", "Score", "Result", "Time", "Established", "Within ¾ scale", "Note"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false); // Tab goes on to the buttons
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton("Export CSV...", QDialogButtonBox::ActionRole);
    exportButton->setObjectName("exportButton");
    buttons->addButton(QDialogButtonBox::Close);
    connect(exportButton, &QPushButton::clicked, this, &ResultsDialog::exportChosen);
    // The Close button has the reject role, so its click arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(860, 320);
}

void ResultsDialog::showResults(const std::vector<SessionResult>& results)
{
    results_ = results;
    // Drops the surplus rows of an earlier call or adds empty ones; rows that stay get new cells
    // below.
    table_->setRowCount(static_cast<int>(results.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const SessionResult& entry = results[static_cast<size_t>(row)];
        const ExerciseResult& r = entry.result;
        // The order must follow the header labels set in the constructor. A negative
        // establishedAfter means it never happened, shareWithin is a fraction (0.756 shows as 76
        // %), and an entry without a note shows the result's reason.
        const QStringList cells{QString::fromStdString(exerciseTitle(r.exercise.kind)),
                                QString::number(r.exercise.startNumber),
                                QString::number(r.score),
                                r.passed ? "passed" : "failed",
                                QString::fromStdString(minutesAndSeconds(r.seconds)),
                                r.establishedAfter >= 0 ? QString::fromStdString(minutesAndSeconds(r.establishedAfter))
                                                        : "never",
                                QString("%1 %").arg(std::lround(r.shareWithin * 100)),
                                QString::fromStdString(entry.note.empty() ? r.reason : entry.note)};
        // The table owns its items and deletes the one it replaces, so nothing is freed here.
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
}

std::optional<QString> ResultsDialog::exportTo(const QString& path) const
{
    // QSaveFile writes to a temporary file and puts it in the target's place at commit(), so a
    // failed export leaves an earlier file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return file.errorString();
    const std::string csv = resultsCsv(results_);
    if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
        // Copied first, because cancelWriting() sets an error of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void ResultsDialog::exportChosen()
{
    const QString path = QFileDialog::getSaveFileName(this, "Export results", "quorvane-results.csv",
                                                      "Comma-separated values (*.csv)");
    if (path.isEmpty())
        return;
    // Both texts go into one arg() call, so a "%1" inside the path is not taken for a place
    // marker.
    if (const std::optional<QString> error = exportTo(path))
        QMessageBox::warning(this, "Quorvane - Export",
                             QString("The results were not written to %1: %2").arg(path, *error));
}
