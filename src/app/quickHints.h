#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// The quick-hints sheet: pictures of the trainer's controls with a line on each. The pictured
// controls do nothing here; OK closes the sheet with Accepted.
class QuickHintsDialog : public QDialog {
public:
    explicit QuickHintsDialog(QWidget* parent = nullptr);

    void OKButtonClick();

    QFrame* Bevel1 = nullptr;
    QLabel* ProductName = nullptr;
    QToolButton* SpeedButton5 = nullptr; // up arrow
    QToolButton* SpeedButton1 = nullptr; // left arrow
    QToolButton* SpeedButton3 = nullptr; // right arrow
    QLabel* Comments = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr; // the heading indicator
    QLabel* Label1 = nullptr;
    QLabel* Image2 = nullptr; // the world view
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
