#pragma once

#include <QDialog>
#include <QImage>

#include "grader.h"
#include "mapProjection.h"

class QLabel;

// The debrief of a finished exercise: the score and the reason, each criterion against its
// tolerance, and a north-up picture of the flown track over the ideal line; Again, New, Close.
class DebriefDialog : public QDialog {
    Q_OBJECT

public:
    // The line says who flew it and when.
    DebriefDialog(const ExerciseResult& result, const QString& flownBy, const QImage& picture, QWidget* parent);

    // The picture again, with the moment a replay shows marked.
    void showPicture(const QImage& picture);
    // In a lesson the New button goes on through it.
    void setNextCaption(const QString& caption);

signals:
    void againChosen();
    void newChosen();
    void replayChosen();

private:
    QLabel* picture_ = nullptr;
};

// The debrief's picture: the flight over the map of its station, north up, like the map window;
// and where the world falls on it.
inline constexpr int debriefPictureSide = 360; // pixels

struct DebriefPicture {
    QImage image;
    MapProjection projection;
};
DebriefPicture debriefPicture(const Grader& grader, const SimulationState& state, int side);
// The picture with the moment a replay shows ringed, as the map rings it.
QImage markedDebriefPicture(const DebriefPicture& picture, WorldPoint moment);
