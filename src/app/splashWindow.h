#pragma once

#include <QDialog>

class QFrame;
class QLabel;

// The window that stands on the screen while the trainer starts; it has no events.
class SplashWindow : public QDialog {
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QFrame* Bevel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
};
