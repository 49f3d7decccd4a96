#pragma once

#include <QDialog>

class QPushButton;

// The about box, created once and opened modally from the Help menu; OK closes it with Accepted.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* okButton_ = nullptr;
};
