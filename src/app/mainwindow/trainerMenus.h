#pragma once

#include <QObject>
#include <array>

#include "exercises.h"
#include "panelFaces.h"
#include "simulationState.h"

class QAction;
class QMenu;
class QMenuBar;

// The main window's menus. Each item's choice is a signal; the window acts on it. Shortcuts are
// shown in the menus, but the window's key handler acts on the keys, so that one press acts once:
// they only fire through a menu while it is open.
class TrainerMenus : public QObject {
    Q_OBJECT

public:
    explicit TrainerMenus(QMenuBar& menuBar);

    // Checks the item of the selected station, 1..3, and only that one.
    void showSelectedStation(int index);
    // The map item's check mark: whether the map window is shown.
    void showMapShown(bool shown);
    // The station ident's check mark.
    void showStationIdent(bool on);
    // As choosing the item does: the key's way to it.
    void toggleStationIdent();
    // Abandon only while an exercise runs; Again once one has started.
    void showExercise(bool running, bool startedBefore);
    // Checks the standard's item, and only that one.
    void showStandard(Standard standard);

signals:
    void defaultSizeChosen();
    void exitChosen();
    void stationChosen(int index);
    void randomStationChosen();
    void recallChosen(int number);
    void markChosen(int number);
    void randomPositionChosen();
    void randomPositionWithWindChosen();
    void quickHintsChosen();
    void aboutChosen();
    void keysChosen();
    void mapChosen();
    void stationIdentChosen(bool on);
    void courseFaceChosen(CourseFace face);
    void bearingFaceChosen(BearingFace face);
    void exerciseChosen(ExerciseKind kind);
    void againChosen();
    void startNumberChosen();
    void abandonChosen();
    void practiseNextChosen();
    void standardChosen(Standard standard);
    void pilotChosen();
    void logbookChosen();
    void logbookLocationChosen();
    void openLessonChosen();
    void courseChosen();
    void saveLessonStepChosen();
    void whereAmIChosen();

private:
    void addInstrumentsMenu(QMenu& options);
    void addTrainingMenu(QMenuBar& menuBar);
    void addStandardMenu(QMenu& training);

    std::array<QAction*, stationCount> stationItems_{};
    QAction* mapItem_ = nullptr;
    QAction* stationIdentItem_ = nullptr;
    QAction* againItem_ = nullptr;
    QAction* abandonItem_ = nullptr;
    std::array<QAction*, standardCount> standardItems_{};
};
