#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "keyMapping.h"
#include "machineServices.h"
#include "simulation.h"
#include "stationIdentKeying.h"
#include "trainerFiles.h"
#include "trainingHost.h"
#include "worldView.h"

class AboutBox;
class InstrumentPanel;
class KeysSheet;
class MapWindow;
class QTimer;
class QuickHintsDialog;
class RightColumn;
class TrainerMenus;
class TrainerSettings;
class TrainingController;
class ViewArea;

// The trainer's main window: the world view with its controls, the right-hand column, the
// instrument panel and the menus, over one simulation and its world view. It runs the 50 ms tick,
// every operation on the simulation that the areas report, and those that reach more than one
// area: the keys, the random starts, the position memories and the choice of station. The
// exercises and the drills are its training controller's.
class MainWindow : public QMainWindow, private TrainingHost {
public:
    explicit MainWindow(MachineServices services = {}, TrainerFiles files = usersTrainerFiles(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The about box, the quick hints and the keys sheet, each made when the Help menu first opens
    // it; this makes those not made yet.
    void createDialogs();

    // One tick: read the counter and the switches, step the simulation, draw the world, take the
    // cards the mouse turned, push the gauges.
    void tick();
    // A lesson file, as the command line or a file manager gives it.
    void openLesson(const std::filesystem::path& path);

    Simulation& simulation() override { return simulation_; }
    WorldView& world() { return world_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // At the first showing, the logbook is taken from its opening, the map opens if it was open
    // at the end of the last run, and a settings file that cannot be read is said.
    void showEvent(QShowEvent* event) override;
    // The map goes with the window, where both stood is kept for the next start, and a running
    // exercise ends in the logbook.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAreas();
    // What the areas report, done on the simulation; the areas only read it.
    void connectAreas();
    void connectMenus();
    void placeAtDesignSize();
    // The set-up the settings kept, through the operations a user's choice runs, so that every
    // control follows; then each change a user makes to it is kept.
    void restoreSetUp();
    void connectSettings();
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
    void setStationIdent(bool on);
    // The ident's keying after a tick, or while a replay stands the simulation still; whether the
    // selected station's identifier was heard in full this tick.
    bool keyStationIdent(bool timeStopped);
    enum class StartWind : uint8_t { Calm, Random };
    void startRandomPosition(StartWind wind);
    void chooseStation(int index);
    void chooseRandomStation();
    void markMemory(int number);
    void recallMemory(int number);

    void placeAtExerciseStart(const Exercise& exercise) override;
    void startCalmRandomPosition() override { startRandomPosition(StartWind::Calm); }
    InstrumentSwitches instrumentSwitches() const override;
    bool vorOn() const override;
    void setVorOn(bool on) override;
    MarkedView markedView() const override;
    void showView(const MarkedView& view) override;
    void beginReplay() override;
    void showReplayed(const RecordedTick& moment) override;
    void endReplay(const std::optional<RecordedTick>& flyFrom) override;
    // The world, the instruments and the map as the state now stands; the cards the mouse turned
    // are taken while the trainer flies.
    void drawFrame(bool flying);
    // The station, the OBS course, the switches and the wind's bars as the state has them.
    void showFlownState(const InstrumentSwitches& switches);
    MapWindow* mapWindow() override { return mapWindow_; }
    MapWindow& openMap() override;

    MachineServices services_;
    TrainerFiles files_;
    WorldView world_;
    Simulation simulation_;
    std::unique_ptr<TrainerSettings> settings_;
    StationIdentKeying stationIdent_;
    QRect placeAtStart_;                      // where the window stood when first shown; none before
    QMetaObject::Connection keepingMapShown_; // ended as the window closes, which hides the map

    QTimer* simulatorTimer_ = nullptr;
    ViewArea* viewArea_ = nullptr;
    RightColumn* rightColumn_ = nullptr;
    InstrumentPanel* instrumentPanel_ = nullptr;
    TrainerMenus* menus_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
    QuickHintsDialog* quickHints_ = nullptr;
    KeysSheet* keysSheet_ = nullptr;
    MapWindow* mapWindow_ = nullptr; // made when the map is first shown
    std::unique_ptr<TrainingController> training_;
    // What the trainer was when a replay began, put back at its end.
    struct BeforeReplay {
        SimulationState state;
        InstrumentSwitches switches;
    };
    std::optional<BeforeReplay> beforeReplay_;
};
