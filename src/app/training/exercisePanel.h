#pragma once

#include <QWidget>

#include "grader.h"

class QLabel;
class DeviationBar;
class SteadyLabel;

// "Quorvane - Exercise": the task, the phase, the elapsed simulated time and the deviation now
// against its tolerance, while an exercise runs.
class ExercisePanel : public QWidget {
public:
    explicit ExercisePanel(QWidget* parent);

    void showExercise(const Grader& grader);
    void showPilot(const QString& pilot);
    // Below the main window where the screen has room, else above it, else beside it, else over
    // its world view: never over its menu bar nor, where the screen allows, its instruments.
    void placeByMainWindow();

private:
    QLabel* pilot_ = nullptr;
    QLabel* task_ = nullptr;
    QLabel* standard_ = nullptr;
    QLabel* phase_ = nullptr;
    SteadyLabel* elapsed_ = nullptr;
    QLabel* deviation_ = nullptr;
    DeviationBar* bar_ = nullptr;
};
