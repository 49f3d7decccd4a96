#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box, created once and opened modally from the Help menu; OK closes it with Accepted.
class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QWidget* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr; // these four sit in Panel1
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
