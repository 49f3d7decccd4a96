#pragma once

#include <QDialog>
#include <optional>

#include "schoolServer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Training → Logbook location...": the logbook on this computer alone, or with a copy of each
// flight sent to the school's server. OK takes a server only once libpq has read its connection;
// what is wrong with one is said in the dialog, which stays open.
class LogbookLocationDialog : public QDialog {
public:
    LogbookLocationDialog(const std::optional<SchoolServer>& current, QWidget* parent);

    // As chosen when OK was taken; none for this computer alone.
    const std::optional<SchoolServer>& location() const { return location_; }

    void accept() override;

private:
    void showChoice();
    // None, or what is wrong with the connection typed.
    void showProblem(const QString& problem);

    QRadioButton* localChoice_ = nullptr;
    QRadioButton* schoolChoice_ = nullptr;
    QLineEdit* connectionField_ = nullptr;
    QCheckBox* requireTlsCheck_ = nullptr;
    QLabel* problem_ = nullptr;
    std::optional<SchoolServer> location_;
};
