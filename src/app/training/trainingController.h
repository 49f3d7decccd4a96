#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "mapProjection.h"
#include "trainingSession.h"

class ExercisePanel;
class QWidget;
class ResultsDialog;
class TrainerMenus;
class TrainingHost;
class WhereAmIDialog;

// The set exercises and the "where am I?" drills: the Training menu's choices, the brief, the
// exercise panel, the debrief, the results and the drill's window over one training session,
// reaching the simulation, the VOR's switch, the world view and the map through the main window.
class TrainingController : public QObject {
public:
    // The training windows open over the main window.
    TrainingController(TrainingHost& host, TrainerMenus& menus, QWidget& window);

    // Grades the tick of a running exercise; the debrief once it ends.
    void observeExercise();
    // Ends a running exercise, saying why; its result, when one ran.
    std::optional<ExerciseResult> abandonExercise(const std::string& why);
    // None before the first exercise.
    const QWidget* exercisePanel() const;

private:
    void connectMenus(TrainerMenus& menus);
    void chooseExercise(ExerciseKind kind);
    void chooseStartNumber();
    void briefAgain(const Exercise& exercise);
    void briefExercise(const Exercise& exercise);
    void beginExercise(const Exercise& exercise);
    void showDebrief(const ExerciseResult& result);
    // Puts back what the exercise changed: the VOR's switch, the menu, the map's line.
    void leaveExercise();
    void refreshResults();
    void showResults();
    // "Where am I?": a drill at a random place at rest with the world view blanked and the map
    // answering; the answer revealed with the view put back; ten drills, then the summary.
    void askDrill();
    void answerOnMap();
    void answerDrill(WorldPoint answer);
    void endDrills();

    TrainingHost& host_;
    TrainerMenus& menus_;
    QWidget& window_;
    TrainingSession session_;
    ExercisePanel* exercisePanel_ = nullptr; // made when the first exercise starts
    ResultsDialog* resultsDialog_ = nullptr;
    std::optional<bool> vorOnBeforeExercise_; // the ADF exercise switches the VOR off
    WhereAmIDialog* whereAmI_ = nullptr;
    MarkedView viewBeforeDrill_; // while a drill waits for its answer
};
