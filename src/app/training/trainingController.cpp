#include "trainingController.h"

#include "debriefDialog.h"
#include "exerciseBrief.h"
#include "exercisePanel.h"
#include "mapWindow.h"
#include "navigation.h"
#include "resultsDialog.h"
#include "screenPlacement.h"
#include "trainerMenus.h"
#include "trainingHost.h"
#include "whereAmIDialog.h"

TrainingController::TrainingController(TrainingHost& host, TrainerMenus& menus, QWidget& window)
    : host_(host)
    , menus_(menus)
    , window_(window)
{
    connectMenus(menus);
}

void TrainingController::connectMenus(TrainerMenus& menus)
{
    connect(&menus, &TrainerMenus::exerciseChosen, this, &TrainingController::chooseExercise);
    connect(&menus, &TrainerMenus::againChosen, this, [this] {
        if (session_.last())
            briefAgain(*session_.last());
    });
    connect(&menus, &TrainerMenus::startNumberChosen, this, &TrainingController::chooseStartNumber);
    connect(&menus, &TrainerMenus::abandonChosen, this, [this] {
        if (const std::optional<ExerciseResult> result = abandonExercise("chosen from the Training menu"))
            showDebrief(*result);
    });
    connect(&menus, &TrainerMenus::resultsChosen, this, &TrainingController::showResults);
    connect(&menus, &TrainerMenus::whereAmIChosen, this, [this] {
        session_.restartDrills();
        askDrill();
    });
}

const QWidget* TrainingController::exercisePanel() const { return exercisePanel_; }

void TrainingController::chooseExercise(ExerciseKind kind)
{
    const uint32_t number = host_.simulation().random().below(highestStartNumber + 1);
    briefExercise(makeExercise(kind, number, host_.simulation().state()));
}

// At the running or last exercise, so that its start can be given again or changed by one.
void TrainingController::chooseStartNumber()
{
    const std::optional<Exercise>& last = session_.last();
    auto* dialog = last ? new StartNumberDialog(last->kind, last->startNumber, &window_)
                        : new StartNumberDialog(ExerciseKind::RadialOutbound, 0, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        briefExercise(makeExercise(dialog->kind(), dialog->startNumber(), host_.simulation().state()));
    });
    dialog->open();
}

// The same start once more, made afresh over the stations as they stand now.
void TrainingController::briefAgain(const Exercise& exercise)
{
    briefExercise(makeExercise(exercise.kind, exercise.startNumber, host_.simulation().state()));
}

// The brief waits for Start while the trainer flies on.
void TrainingController::briefExercise(const Exercise& exercise)
{
    auto* brief = new ExerciseBrief(exercise, &window_);
    brief->setAttribute(Qt::WA_DeleteOnClose);
    connect(brief, &QDialog::accepted, this, [this, brief] { beginExercise(brief->exercise()); });
    brief->open();
}

void TrainingController::beginExercise(const Exercise& exercise)
{
    abandonExercise("another exercise was started");
    if (whereAmI_ != nullptr)
        whereAmI_->close(); // the drills end, and their answer leaves the map
    host_.placeAtExerciseStart(exercise);
    if (exercise.kind == ExerciseKind::AdfBearing) {
        vorOnBeforeExercise_ = host_.vorOn();
        host_.setVorOn(false);
    }
    SimulationState& state = host_.simulation().state();
    updateStationBearing(state);
    session_.start(exercise, state);
    menus_.showExercise(true, true);
    if (exercisePanel_ == nullptr) {
        exercisePanel_ = new ExercisePanel(&window_);
        exercisePanel_->placeByMainWindow();
    }
    exercisePanel_->showExercise(*session_.grader());
    exercisePanel_->show();
    if (MapWindow* map = host_.mapWindow())
        map->showIdealPath(worldPath(session_.grader()->idealPath()));
}

void TrainingController::observeExercise()
{
    if (!session_.running())
        return;
    const Simulation& simulation = host_.simulation();
    const std::optional<ExerciseResult> result = session_.observe(simulation.state(), simulation.time().runTime);
    if (!result) {
        exercisePanel_->showExercise(*session_.grader());
        return;
    }
    exercisePanel_->showExercise(*session_.finished());
    leaveExercise();
    showDebrief(*result);
}

void TrainingController::showDebrief(const ExerciseResult& result)
{
    auto* debrief
        = new DebriefDialog(result, debriefPicture(*session_.finished(), host_.simulation().state(), 360), &window_);
    debrief->setAttribute(Qt::WA_DeleteOnClose);
    const Exercise exercise = result.exercise;
    connect(debrief, &DebriefDialog::againChosen, this, [this, exercise] { briefAgain(exercise); });
    connect(debrief, &DebriefDialog::newChosen, this, [this, exercise] { chooseExercise(exercise.kind); });
    debrief->show();
}

std::optional<ExerciseResult> TrainingController::abandonExercise(const std::string& why)
{
    const std::optional<ExerciseResult> result = session_.abandon(why);
    if (!result)
        return std::nullopt;
    leaveExercise();
    exercisePanel_->hide();
    return result;
}

void TrainingController::leaveExercise()
{
    if (vorOnBeforeExercise_)
        host_.setVorOn(*vorOnBeforeExercise_);
    vorOnBeforeExercise_.reset();
    menus_.showExercise(false, session_.last().has_value());
    if (MapWindow* map = host_.mapWindow())
        map->showIdealPath({});
    refreshResults();
}

void TrainingController::refreshResults()
{
    if (resultsDialog_ != nullptr)
        resultsDialog_->showResults(session_.results());
}

void TrainingController::showResults()
{
    if (resultsDialog_ == nullptr)
        resultsDialog_ = new ResultsDialog(&window_);
    resultsDialog_->showResults(session_.results());
    resultsDialog_->show();
    resultsDialog_->raise();
}

void TrainingController::askDrill()
{
    if (whereAmI_ == nullptr) {
        whereAmI_ = new WhereAmIDialog(&window_);
        connect(whereAmI_, &WhereAmIDialog::answered, this, [this](float radial, float miles) {
            const SimulationState& state = host_.simulation().state();
            const TrackPoint at = pointOnRadial(state.selectedStation(), radial, miles, state.speedScale);
            answerDrill({at.x, at.y});
        });
        connect(whereAmI_, &WhereAmIDialog::answerOnMapChosen, this, &TrainingController::answerOnMap);
        connect(whereAmI_, &WhereAmIDialog::nextChosen, this, &TrainingController::askDrill);
        connect(whereAmI_, &QDialog::finished, this, &TrainingController::endDrills);
        // Beside the main window, or over its world view, which the drill blanks: never over the
        // instruments it asks the student to read, where the screen allows.
        placeByParent(*whereAmI_, smallWindowSides);
    }
    host_.startCalmRandomPosition();
    if (!session_.askingDrill())
        viewBeforeDrill_ = host_.markedView();
    session_.askDrill();
    MarkedView blank = viewBeforeDrill_;
    blank.viewMode = ViewMode::None;
    host_.showView(blank);
    if (MapWindow* map = host_.mapWindow()) {
        map->showAnswer(std::nullopt);
        map->setAnswerMode(true);
        map->hide();
    }
    whereAmI_->showDrill(session_.drills().count() + 1);
    whereAmI_->show();
    whereAmI_->raise();
}

// The map answers from the first time it is asked to, for this drill and the later ones.
void TrainingController::answerOnMap()
{
    MapWindow& map = host_.openMap();
    map.setAnswerMode(true);
    connect(&map, &MapWindow::answered, this, &TrainingController::answerDrill, Qt::UniqueConnection);
    map.raise();
}

void TrainingController::answerDrill(WorldPoint answer)
{
    const SimulationState& state = host_.simulation().state();
    const std::optional<PositionGrade> grade = session_.answerDrill(
        {state.aircraftX, state.aircraftY}, {answer.x, answer.y}, state.selectedStation(), state.speedScale);
    if (!grade)
        return;
    if (session_.drills().complete())
        refreshResults();
    host_.showView(viewBeforeDrill_);
    MapWindow& map = host_.openMap();
    map.setAnswerMode(false);
    map.showAnswer(answer);
    whereAmI_->showGrade(*grade, session_.drills());
}

void TrainingController::endDrills()
{
    if (session_.askingDrill())
        host_.showView(viewBeforeDrill_);
    session_.leaveDrill();
    if (MapWindow* map = host_.mapWindow()) {
        map->setAnswerMode(false);
        map->showAnswer(std::nullopt);
    }
}
