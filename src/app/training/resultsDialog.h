#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "sessionResults.h"

class QTableWidget;

// The session's results, with "Export CSV...".
class ResultsDialog : public QDialog {
public:
    explicit ResultsDialog(QWidget* parent);

    void showResults(const std::vector<ResultRow>& results);
    // Writes the results whole or not at all; why not, when not.
    std::optional<QString> exportTo(const QString& path) const;

private:
    void exportChosen();

    QTableWidget* table_ = nullptr;
    std::vector<ResultRow> results_;
};
