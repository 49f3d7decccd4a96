/*
 * Shows the session's results as a table of text and writes them out as CSV. showResults() keeps a
 * copy of the rows besides filling the table, and exportTo() writes from that copy rather than
 * from the cells, so what is exported is the list last shown.
 */
#include "resultsDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "uiFonts.h"
#include "wholeFile.h"

ResultsDialog::ResultsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("resultsDialog");
    setWindowTitle("Quorvane - Results");
    setFont(uiFont(13));
    // Eight columns: the header labels below and the cells built in showResults() must keep to
    // this number and order.
    table_ = new QTableWidget(0, 8, this);
    table_->setObjectName("resultsTable");
    table_->setHorizontalHeaderLabels(
        {"Exercise", "Start number", "Score", "Result", "Time", "Established", "Tracking", "Reason"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false); // Tab goes on to the buttons
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects the dialog, so it stays open after an export.
    // Close has the reject role and is answered by reject() below.
    QPushButton* exportButton = buttons->addButton("Export CSV...", QDialogButtonBox::ActionRole);
    exportButton->setObjectName("exportButton");
    buttons->addButton(QDialogButtonBox::Close);
    connect(exportButton, &QPushButton::clicked, this, &ResultsDialog::exportChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(860, 320);
}

void ResultsDialog::showResults(const std::vector<ResultRow>& results)
{
    results_ = results;
    // Takes away rows left from a longer list. In rows that stay, setItem() below replaces the old
    // items and deletes them.
    table_->setRowCount(static_cast<int>(results.size()));
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    const auto time = [](const std::optional<double>& seconds) {
        return seconds ? QString::fromStdString(minutesAndSeconds(*seconds)) : QString("-");
    };
    for (int row = 0; row < table_->rowCount(); ++row) {
        const ResultRow& r = results[static_cast<size_t>(row)];
        // The share tracked within the limit, where the exercise has one.
        const auto share = std::find_if(r.criteria.begin(), r.criteria.end(),
                                        [](const Criterion& c) { return c.unit == Unit::Percent; });
        // Established has three cases: the time when there is one, "never" when the flight has a
        // time but was not established, and "-" when it has neither. A missing number also shows
        // as "-", so that it is not read as zero.
        const QStringList cells{text(r.title),
                                r.startNumber ? QString::number(*r.startNumber) : QString("-"),
                                r.score ? QString::number(*r.score) : QString("-"),
                                text(r.outcome),
                                time(r.seconds),
                                r.establishedAfter ? time(r.establishedAfter) : QString(r.seconds ? "never" : "-"),
                                share != r.criteria.end() ? text(share->name + ": " + measuredText(*share)) : "-",
                                text(r.reason)};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
}

std::optional<QString> ResultsDialog::exportTo(const QString& path) const
{
    // The view passed on does not own its bytes, so the text is held in a local until the write
    // returns.
    const std::string csv = resultsCsv(results_);
    return writeWholeFile(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
}

void ResultsDialog::exportChosen()
{
    const QString path = QFileDialog::getSaveFileName(this, "Export results", "quorvane-results.csv",
                                                      "Comma-separated values (*.csv)");
    // The file dialog gives an empty path when it is cancelled.
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = exportTo(path))
        QMessageBox::warning(this, "Quorvane - Export",
                             QString("The results were not written to %1: %2").arg(path, *error));
}
