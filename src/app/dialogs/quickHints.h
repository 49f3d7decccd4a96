#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The quick-hints sheet: pictures of the trainer's controls with a line on each. The pictured
// controls do nothing here; OK closes the sheet with Accepted.
class QuickHintsDialog : public QDialog {
    Q_OBJECT

public:
    explicit QuickHintsDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* headingIndicatorPicture_ = nullptr;
    QLabel* worldViewPicture_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
