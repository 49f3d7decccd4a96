#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "exerciseGrader.h"

// The debrief of a finished exercise: the score and the reason, each criterion against its
// tolerance, and a north-up picture of the flown track over the ideal line; Again, New, Close.
class DebriefDialog : public QDialog {
public:
    DebriefDialog(const ExerciseResult& result, const QImage& picture, QWidget* parent);

    std::function<void()> onAgain;
    std::function<void()> onNew;
};

// The debrief's picture: the flight over the map of its station, north up, like the map window.
QImage debriefPicture(const ExerciseGrader& grader, const SimulationState& state, int side);
