#pragma once

#include <QMainWindow>
#include <cstdint>
#include <optional>

#include "exerciseSession.h"
#include "keyMapping.h"
#include "machineServices.h"
#include "mapProjection.h"
#include "simulation.h"
#include "whereAmI.h"
#include "worldView.h"

class AboutBox;
class ExercisePanel;
class ResultsDialog;
class WhereAmIDialog;
class InstrumentPanel;
class KeysSheet;
class MapWindow;
class QTimer;
class QuickHintsDialog;
class RightColumn;
class TrainerMenus;
class ViewArea;

// The trainer's main window: the world view with its controls, the right-hand column, the
// instrument panel and the menus, over one simulation and its world view. It runs the 50 ms tick,
// every operation on the simulation that the areas report, and those that reach more than one
// area: the keys, the random starts, the position memories and the choice of station.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(MachineServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The about box, the quick hints and the keys sheet, made once after the window; the Help menu
    // opens nothing before.
    void createDialogs();

    // One tick: read the counter and the switches, step the simulation, draw the world, take the
    // cards the mouse turned, push the gauges.
    void tick();

    Simulation& simulation() { return simulation_; }
    WorldView& world() { return world_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The map goes with the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAreas();
    // What the areas report, done on the simulation; the areas only read it.
    void connectAreas();
    void connectMenus();
    void placeAtDesignSize();
    // The VOR's card (or the HSI's course pointer) and the wind card, turned with the mouse, lead
    // the OBS course and the wind direction, as their bars do; the bars follow.
    void takeTurnedCards();

    // The key handler of the whole window, the map's and the exercise panel's (which a window
    // manager may give the focus when it opens): every key is seen here first, before the
    // focused control, unless that control takes typed text. A trainer's key goes no further and
    // gives true; any other (Tab, Space, Escape) goes on to the control. Alt+F4 closes the window
    // it was pressed in.
    bool keyPressed(int qtKey, Qt::KeyboardModifiers modifiers, QWidget& keyWindow);
    void simulatorKey(uint16_t key);
    void instrumentKey(InstrumentStep step);
    void togglePause();
    void toggleMap();
    enum class StartWind : uint8_t { Calm, Random };
    void startRandomPosition(StartWind wind);
    void chooseStation(int index);
    void chooseRandomStation();
    void markMemory(int number);
    void recallMemory(int number);
    void chooseExercise(ExerciseKind kind);
    void chooseStartNumber();
    void briefExercise(const Exercise& exercise);
    void beginExercise(const Exercise& exercise);
    void observeExercise();
    void showDebrief(const ExerciseResult& result);
    // Ends a running exercise, saying why; its result, when one ran.
    std::optional<ExerciseResult> abandonExercise(const std::string& why);
    void refreshResults();
    // Puts back what the exercise changed: the VOR's switch, the panel, the map's line.
    void leaveExercise();
    void showResults();
    // "Where am I?": a drill at a random place at rest with the world view blanked and the map
    // answering; the answer revealed with the view put back; ten drills, then the summary.
    void startDrill();
    void answerDrill(WorldPoint answer);
    void endDrills();

    MachineServices services_;
    WorldView world_;
    Simulation simulation_;

    QTimer* simulatorTimer_ = nullptr;
    ViewArea* viewArea_ = nullptr;
    RightColumn* rightColumn_ = nullptr;
    InstrumentPanel* instrumentPanel_ = nullptr;
    TrainerMenus* menus_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
    QuickHintsDialog* quickHints_ = nullptr;
    KeysSheet* keysSheet_ = nullptr;
    MapWindow* mapWindow_ = nullptr; // made when the map is first shown
    ExerciseSession exercises_;
    ExercisePanel* exercisePanel_ = nullptr; // made when the first exercise starts
    ResultsDialog* resultsDialog_ = nullptr;
    std::optional<bool> vorOnBeforeExercise_; // the ADF exercise switches the VOR off
    WhereAmIDialog* whereAmI_ = nullptr;
    DrillSeries drills_;
    std::optional<MarkedView> viewBeforeDrill_; // while a drill's answer is open
};
