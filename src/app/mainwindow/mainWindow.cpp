/*
 * Joins the trainer's areas to one simulation: the widgets report what the user did through
 * signals, the connections made here change the simulation's state, and the widgets are then told
 * to show the result. A timer drives the flight, each tick stepping the state by the time that
 * passed and then drawing from it. Keys come in through an application-wide event filter and are
 * turned into the same kinds of operation. During a replay beforeReplay_ holds the live state, and
 * while it is set the tick only advances the replay; endReplay puts the state back.
 */
#include "mainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "aboutBox.h"
#include "dockPanel.h"
#include "dragPositioning.h"
#include "instrumentGauge.h"
#include "instrumentPanel.h"
#include "joystickControl.h"
#include "keyMapping.h"
#include "keysSheet.h"
#include "mapWindow.h"
#include "navigation.h"
#include "pilotControls.h"
#include "positionMemories.h"
#include "quickHints.h"
#include "randomPositions.h"
#include "recordedFlight.h"
#include "rightColumn.h"
#include "screenPlacement.h"
#include "simulationView.h"
#include "trail.h"
#include "trainerMenus.h"
#include "trainerSettings.h"
#include "trainerVersion.h"
#include "trainingController.h"
#include "uiFonts.h"
#include "viewArea.h"
#include "wholeNumbers.h"
#include "wind.h"

namespace {

// The interval asked of the timer, 20 ticks a second. It is not the length of a step: tick() hands
// the simulation the time measured since the last one.
constexpr int tickMilliseconds = 50;
// The area below the menu bar, whose height placeAtDesignSize adds.
constexpr QSize designClientSize{627, 429};

SimulationServices simulationServices(const MachineServices& services)
{
    return {services.milliseconds, services.freeMemory};
}

// A dialog made when first asked for: laying out their texts would hold back the first frame.
template <typename Dialog> Dialog& madeOnce(Dialog*& dialog, QWidget* parent)
{
    // The pointer comes by reference, so the caller's member is filled here and a later call finds
    // the same dialog. The parent owns it and deletes it.
    if (dialog == nullptr)
        dialog = new Dialog(parent);
    return *dialog;
}

} // namespace

// Members are initialised in the order the header declares them, and this list depends on it:
// services_ and world_ stand before simulation_, which is built from both, and files_ before
// settings_.
MainWindow::MainWindow(MachineServices services, TrainerFiles files, QWidget* parent)
    : QMainWindow(parent)
    , services_(std::move(services))
    , files_(std::move(files))
    , simulation_(world_.segmentLists, simulationServices(services_), services_.timeOfDay())
    , settings_(std::make_unique<TrainerSettings>(files_.settings, *this))
{
    // Started before the areas are built, so that the opening can overlap with that work. The
    // future moves on to the training controller, and showEvent has the result taken.
    std::future<FlightKeeper> logbookOpening = openLogbookMeanwhile(files_.logbook);
    initCamera(world_);
    setClipRectangle(world_);
    buildScene(world_);
    buildAreas();
    menus_ = new TrainerMenus(*menuBar());
    connectMenus();
    // The cast is needed because TrainingHost is a private base: only code inside this class may
    // convert to it, which make_unique is not. The menus must exist by now, as they are passed by
    // reference.
    training_ = std::make_unique<TrainingController>(static_cast<TrainingHost&>(*this), *menus_, *this, files_,
                                                     *settings_, std::move(logbookOpening));

    simulatorTimer_ = new QTimer(this);
    simulatorTimer_->setObjectName("simulatorTimer");
    simulatorTimer_->setInterval(tickMilliseconds);
    // Qt's default coarse timer may stray by about five percent of the interval; the precise one
    // aims at the millisecond.
    simulatorTimer_->setTimerType(Qt::PreciseTimer);
    connect(simulatorTimer_, &QTimer::timeout, this, &MainWindow::tick);

    // Installed on the application, not on this window, so that keys pressed in the map and the
    // exercise panel come through too. It waits until training_ is set, which eventFilter uses
    // without a check.
    qApp->installEventFilter(this);
    simulatorTimer_->start();
    placeAtDesignSize();
    // After the design size, so that a kept window place overrides it, and before connectSettings,
    // so that restoring the faces is not itself taken for a user's change and written back.
    restoreSetUp();
    connectSettings();
}

// Removed while the members still live: eventFilter reads training_ and mapWindow_, which a key
// arriving later in the destruction could no longer rely on.
MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::buildAreas()
{
    setWindowTitle(QString("Quorvane - v%1").arg(trainerVersion));
    setFont(uiFont(13));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::WindowText, Qt::black);
    setPalette(silver);
    setAutoFillBackground(true);

    auto* client = new DockPanel(this);
    setCentralWidget(client);
    auto* menuRule = new DockPanel(client);
    auto* rule = new QFrame(menuRule);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    menuRule->dock(rule, Dock::Client);
    // Made in this order, the controls keep the focus order they are seen in, left to right.
    viewArea_ = new ViewArea(world_, client);
    rightColumn_ = new RightColumn(simulation_, services_, client);
    instrumentPanel_ = new InstrumentPanel(simulation_.state(), simulation_.dmeRate(), client);
    // The edges are docked first and the client last. At the design size 627 - 137 = 490 pixels of
    // width and 429 - 2 - 204 = 223 of height are left for the view.
    client->dock(menuRule, Dock::Top, 2);
    client->dock(instrumentPanel_, Dock::Bottom, 204);
    client->dock(rightColumn_, Dock::Right, 137);
    client->dock(viewArea_, Dock::Client);
    connectAreas();
}

void MainWindow::connectAreas()
{
    // The lambdas below keep this reference for the window's life. Replays assign new contents to
    // the same state object instead of exchanging it, so the reference stays good.
    SimulationState& state = simulation_.state();
    connect(viewArea_, &ViewArea::viewModeChosen, this, [&state](ViewMode mode) { state.viewMode = mode; });
    connect(viewArea_, &ViewArea::aircraftDragged, this, [&state](const ViewDrag& drag) { dragAircraft(state, drag); });
    connect(viewArea_, &ViewArea::dragEnded, this, [&state] { endDrag(state); });

    connect(rightColumn_, &RightColumn::joystickSwitchedOn, this,
            [&state](const JoystickReading& stick) { centreJoystick(state, stick); });
    connect(rightColumn_, &RightColumn::tiltOverStationSwitched, this,
            [&state](bool on) { state.tiltOverStation = on; });
    connect(rightColumn_, &RightColumn::listSwitched, this,
            [this](int list, bool shown) { world_.segmentLists[list].visible = shown; });
    connect(rightColumn_, &RightColumn::clockResetClicked, this, [this] { simulation_.resetClock(); });
    connect(rightColumn_, &RightColumn::trackSwitched, this,
            [this](bool on) { switchTrack(simulation_.segmentLists(), simulation_.state(), on); });
    connect(rightColumn_, &RightColumn::trackCleared, this, [this] { clearTrail(simulation_.segmentLists()); });
    // The signal and setWind both take the speed first. The two have the same type, so the
    // compiler would not notice an exchange.
    connect(rightColumn_, &RightColumn::windChosen, this,
            [&state](int16_t speed, int16_t direction) { setWind(state, speed, direction); });

    connect(instrumentPanel_, &InstrumentPanel::turnChosen, this,
            [&state](TurnDirection direction) { stepTurnRate(state, direction); });
    connect(instrumentPanel_, &InstrumentPanel::airspeedChosen, this,
            [&state](float knots) { setAirspeed(state, knots); });
    connect(instrumentPanel_, &InstrumentPanel::speedSaved, this, [&state] { saveSpeed(state); });
    connect(instrumentPanel_, &InstrumentPanel::savedSpeedRecalled, this, [&state] { recallSavedSpeed(state); });
    connect(instrumentPanel_, &InstrumentPanel::obsCourseChosen, this,
            [&state](float degrees) { setObsCourse(state, degrees); });
    // The deviation is worked out as the VOR comes on, without waiting for the next tick.
    connect(instrumentPanel_, &InstrumentPanel::vorSwitchedOn, this, [&state] { computeVorDeviation(state); });
}

void MainWindow::connectMenus()
{
    // A maximised or minimised window has to return to its normal state first, as the size and
    // place set next are those of a normal window.
    connect(menus_, &TrainerMenus::defaultSizeChosen, this, [this] {
        showNormal();
        placeAtDesignSize();
    });
    connect(menus_, &TrainerMenus::exitChosen, this, &QWidget::close);
    connect(menus_, &TrainerMenus::stationChosen, this, &MainWindow::chooseStation);
    connect(menus_, &TrainerMenus::randomStationChosen, this, &MainWindow::chooseRandomStation);
    connect(menus_, &TrainerMenus::recallChosen, this, &MainWindow::recallMemory);
    connect(menus_, &TrainerMenus::markChosen, this, &MainWindow::markMemory);
    connect(menus_, &TrainerMenus::randomPositionChosen, this, [this] { startRandomPosition(StartWind::Calm); });
    connect(menus_, &TrainerMenus::randomPositionWithWindChosen, this,
            [this] { startRandomPosition(StartWind::Random); });
    // Modal, while the window's timer keeps the simulation going.
    connect(menus_, &TrainerMenus::quickHintsChosen, this, [this] { madeOnce(quickHints_, this).exec(); });
    connect(menus_, &TrainerMenus::aboutChosen, this, [this] { madeOnce(aboutBox_, this).exec(); });
    connect(menus_, &TrainerMenus::mapChosen, this, &MainWindow::toggleMap);
    connect(menus_, &TrainerMenus::stationIdentChosen, this, &MainWindow::setStationIdent);
    connect(menus_, &TrainerMenus::courseFaceChosen, instrumentPanel_, &InstrumentPanel::showCourseFace);
    connect(menus_, &TrainerMenus::bearingFaceChosen, instrumentPanel_, &InstrumentPanel::showBearingFace);
    connect(menus_, &TrainerMenus::keysChosen, this, [this] { madeOnce(keysSheet_, this).exec(); });
}

void MainWindow::restoreSetUp()
{
    const TrainerSetUp& setUp = settings_->setUp();
    // Triggering the menu's action, instead of calling the panel, lets the menu and the panel
    // change together through connectMenus. The action is found by object name, so the name here
    // must match the one the menus give it; findChild returns null otherwise.
    if (setUp.courseFace == CourseFace::Hsi)
        menuBar()->findChild<QAction*>("hsiFaceItem")->trigger();
    if (setUp.bearingFace == BearingFace::Rmi)
        menuBar()->findChild<QAction*>("rmiFaceItem")->trigger();
    // The menu and the keying are set one by one because setStationIdent would also write the
    // setting just read.
    menus_->showStationIdent(setUp.stationIdent);
    stationIdent_.setOn(setUp.stationIdent);
    simulation_.state().positionMemories = setUp.memories;
    simulation_.state().savedSpeed = setUp.savedSpeed;
    // Comes after the state has its saved speed, which is what there is to show.
    instrumentPanel_->showSavedSpeed();
    if (setUp.mainWindowPlace)
        putWindowAt(*this, *setUp.mainWindowPlace);
}

void MainWindow::connectSettings()
{
    connect(menus_, &TrainerMenus::courseFaceChosen, this,
            [this](CourseFace face) { settings_->keepCourseFace(face); });
    connect(menus_, &TrainerMenus::bearingFaceChosen, this,
            [this](BearingFace face) { settings_->keepBearingFace(face); });
    // After the panel's own receivers, which keep the speed.
    connect(instrumentPanel_, &InstrumentPanel::speedSaved, this,
            [this] { settings_->keepSavedSpeed(simulation_.state().savedSpeed); });
}

void MainWindow::createDialogs()
{
    madeOnce(aboutBox_, this);
    madeOnce(quickHints_, this);
    madeOnce(keysSheet_, this);
}

void MainWindow::placeAtDesignSize()
{
    // The design's client area under the menu bar; the frame is the window manager's.
    resize(designClientSize.width(), designClientSize.height() + menuBar()->sizeHint().height());
    // Centred by the outer frame within the part of the screen that taskbars and docks leave free.
    // With no screen the window is only resized.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(centredOnScreen(frameGeometry().size(), screen->availableGeometry()));
}

void MainWindow::tick()
{
    const uint32_t now = services_.milliseconds();
    // Nothing of the live step runs in a replay: no switches or joystick are read and the
    // simulation's time stands. The ident is therefore keyed as with time stopped.
    if (beforeReplay_) {
        keyStationIdent(true);
        training_->advanceReplay(now);
        return;
    }
    StepInputs inputs;
    inputs.joystickOn = rightColumn_->joystickOn();
    // The joystick is read only while switched on; otherwise the step gets the reading StepInputs
    // starts with.
    if (inputs.joystickOn)
        inputs.stick = services_.readJoystick();
    inputs.vorOn = instrumentPanel_->switches().vorOn;
    // elapsedSince also moves the stored counter on to now, so the next tick measures from here;
    // endReplay calls it for that effect alone.
    const StepResult result = simulation_.step(elapsedSince(simulation_.time(), now), inputs);
    rightColumn_->showClock();
    rightColumn_->hideOldNotice(now);
    // The bars are refreshed only when the step itself moved a control, and a toggle of the omni
    // display is acted on only within such a step.
    if (result.pilotControlsMoved) {
        instrumentPanel_->showObsCourse();
        if (result.omniDisplayToggled)
            rightColumn_->toggleOmniDisplay();
        instrumentPanel_->showPilotControls();
    }
    // Keyed after the step, from the state the step left. A pause and a drag both count as stopped
    // time.
    const bool identHeard = keyStationIdent(simulation_.state().paused || simulation_.state().dragging);
    drawFrame(true);
    // Runs after drawFrame, so the exercise sees the course and wind with any card turned by the
    // mouse already taken in.
    training_->observeExercise(identHeard);
    // Searching the widget tree for gauges on each tick is spared unless an accessibility client
    // is listening.
    if (QAccessible::isActive())
        for (InstrumentGauge* gauge : findChildren<InstrumentGauge*>())
            gauge->announceReading(now);
}

void MainWindow::drawFrame(bool flying)
{
    viewArea_->drawWorld(frameSituation(simulation_.state()));
    // Taken before the gauges are pushed, so that they get the state with the turn in it. Replayed
    // frames skip this, or the cards could write into the recorded state.
    if (flying)
        takeTurnedCards();
    instrumentPanel_->pushGauges();
    if (mapWindow_ != nullptr && mapWindow_->isVisible())
        mapWindow_->showSituation();
}

void MainWindow::beginReplay()
{
    // A second call during a replay keeps the first snapshot; taking a new one would save a
    // replayed moment as the live state.
    if (!beforeReplay_)
        beforeReplay_ = BeforeReplay{simulation_.state(), instrumentPanel_->switches()};
}

// The recorded moment through the controls a recall sets, then drawn as a flown tick is.
void MainWindow::showReplayed(const RecordedTick& moment)
{
    SimulationState& state = simulation_.state();
    // Copied afresh for each moment, so a memory marked or a speed saved between two moments
    // passes on to the next, and at the end to endReplay.
    const SimulationState kept = state;
    state = recordedState(moment);
    // What the record does not hold stays the trainer's: the view, the memories, the trail.
    state.viewMode = kept.viewMode;
    state.tiltOverStation = kept.tiltOverStation;
    // The user's own trail switch is not lost: it is in the snapshot and returns with it in
    // endReplay.
    state.trailOn = false;
    state.positionMemories = kept.positionMemories;
    state.savedSpeed = kept.savedSpeed;
    showFlownState(moment.switches);
    drawFrame(false);
}

void MainWindow::showFlownState(const InstrumentSwitches& switches)
{
    const SimulationState& state = simulation_.state();
    menus_->showSelectedStation(state.stationIndex);
    instrumentPanel_->showFlown(state.obsCourse, switches);
    // Direction comes first here, while setWind takes the speed first. Both are rounded, since the
    // column takes whole numbers.
    rightColumn_->showFlownWind(static_cast<int16_t>(roundToInt32(state.windDirection)),
                                static_cast<int16_t>(roundToInt32(state.windSpeed)));
}

void MainWindow::endReplay(const std::optional<RecordedTick>& flyFrom)
{
    // Without a replay there is no state to return to, so the call does nothing, even when given a
    // moment to fly from.
    if (!beforeReplay_)
        return;
    SimulationState& state = simulation_.state();
    // A memory marked or a speed saved during the replay stays.
    const auto memories = state.positionMemories;
    const int16_t savedSpeed = state.savedSpeed;
    state = beforeReplay_->state;
    state.positionMemories = memories;
    state.savedSpeed = savedSpeed;
    // Copied out because beforeReplay_ is reset before the switches are shown.
    InstrumentSwitches switches = beforeReplay_->switches;
    // With no moment given, the trainer stands where it was before the replay. With one, the
    // aircraft, its controls, the wind, the stations and the switches come from the record, while
    // the rest, such as the view mode and the trail switch, still comes from the snapshot.
    if (flyFrom) {
        const SimulationState from = recordedState(*flyFrom);
        state.aircraftX = from.aircraftX;
        state.aircraftY = from.aircraftY;
        state.heading = from.heading;
        setTurnRateNumber(state, from.turnRateNumber);
        setAirspeed(state, from.airspeed);
        setWind(state, static_cast<int16_t>(roundToInt32(from.windSpeed)),
                static_cast<int16_t>(roundToInt32(from.windDirection)));
        setObsCourse(state, from.obsCourse);
        selectStation(state, from.stationIndex);
        // Assigned after selectStation, so that the recorded stations stand whatever the selection
        // does to them.
        state.stations = from.stations;
        switches = flyFrom->switches;
    }
    beforeReplay_.reset();
    showFlownState(switches);
    // No step runs here, so the bearing has to be worked out for the restored position and station
    // before the frame is drawn.
    updateStationBearing(state);
    // The replay's wall time is not the simulation's.
    elapsedSince(simulation_.time(), services_.milliseconds());
    // Drawn as not flying, so that the cards are not read back into the state just restored.
    drawFrame(false);
}

// After the step, so the deviation of this tick still has the course from before the turn.
void MainWindow::takeTurnedCards()
{
    SimulationState& state = simulation_.state();
    // An exact comparison: any difference between the card and the state counts as a turn by the
    // mouse, and an equal value leaves the setter and the bar alone.
    if (const float course = instrumentPanel_->courseCard(); course != state.obsCourse) {
        setObsCourse(state, course);
        instrumentPanel_->showObsCourse();
    }
    if (const float from = rightColumn_->windCard(); from != state.windDirection) {
        // setWind takes whole numbers, so a card at 123.4 degrees hands over 123. The speed is
        // passed along unchanged except for rounding, because the two are set together.
        setWind(state, static_cast<int16_t>(roundToInt32(state.windSpeed)), static_cast<int16_t>(roundToInt32(from)));
        rightColumn_->showWindDirection();
    }
}

void MainWindow::openLesson(const std::filesystem::path& path) { training_->openLesson(path); }

void MainWindow::setStationIdent(bool on)
{
    stationIdent_.setOn(on);
    settings_->keepStationIdent(on);
}

bool MainWindow::keyStationIdent(bool timeStopped)
{
    const IdentCue cue = stationIdent_.follow(simulation_.state(), simulation_.time().runTime, timeStopped);
    // The map is told even while hidden, so it has the present tone when it is shown again.
    if (mapWindow_ != nullptr)
        mapWindow_->showIdentTone(cue.toneOn);
    return cue.heardInFull;
}

void MainWindow::toggleMap()
{
    if (mapWindow_ == nullptr) {
        // Made when first asked for, so that a trainer that never opens the map never pays for it.
        mapWindow_ = new MapWindow(simulation_.state(), simulation_.dmeRate(), world_.segmentLists.trail(), this);
        connect(mapWindow_, &MapWindow::shownChanged, menus_, &TrainerMenus::showMapShown);
        connect(mapWindow_, &MapWindow::aircraftCarried, this,
                [this](WorldPoint point) { carryAircraftTo(simulation_.state(), point.x, point.y); });
        connect(mapWindow_, &MapWindow::aircraftDropped, this, [this] { endDrag(simulation_.state()); });
        // A map minimised with the window is still open.
        keepingMapShown_ = connect(mapWindow_, &MapWindow::shownChanged, this, [this] {
            settings_->keepMapOpen(mapWindow_->isVisible());
            // The place is written only as the map goes out of sight; showing it writes just that
            // it is open.
            if (!mapWindow_->isVisible())
                settings_->keepMapPlace(windowPlace(*mapWindow_));
        });
        // Placed before it is first shown, so that it does not appear in one spot and jump to
        // another.
        if (const std::optional<QRect> place = settings_->setUp().mapPlace)
            mapWindow_->placeAt(*place);
        // Until now mapWindow() gave the controller null, so it has to be told of a map made after
        // it.
        if (training_)
            training_->showOnNewMap(*mapWindow_);
    }
    // Closing only hides the map; the object and its connections are kept and used again at the
    // next showing.
    if (mapWindow_->isVisible()) {
        mapWindow_->close();
        return;
    }
    mapWindow_->show();
    mapWindow_->raise();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events can come again, for instance after the window was hidden. An invalid rectangle
    // marks the first one, and the work below is done once.
    if (placeAtStart_.isValid())
        return;
    placeAtStart_ = windowPlace(*this);
    training_->takeLogbook();
    if (settings_->setUp().mapOpen)
        toggleMap();
    settings_->sayIfUnreadable();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The training ends first, while the window, the map and the settings it may use still stand.
    training_->close();
    // Left where it started, the window starts there again without a word written.
    if (const QRect place = windowPlace(*this); place != placeAtStart_)
        settings_->keepMainWindowPlace(place);
    if (mapWindow_ != nullptr) {
        // Closed with the window, the map opens with it at the next start.
        disconnect(keepingMapShown_);
        // A map hidden earlier had its place kept at that moment by the handler made in toggleMap,
        // so only a visible one is written here.
        if (mapWindow_->isVisible())
            settings_->keepMapPlace(windowPlace(*mapWindow_));
        mapWindow_->close();
    }
    QMainWindow::closeEvent(event);
}

namespace {

// A line edit, a spin box or a text area: the input method is on for controls that take typing.
bool takesTypedText(const QWidget* focused)
{
    return focused != nullptr && focused->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The filter sees events for all the application's objects, and Qt delivers a key to the
        // QWindow before the widget. For anything that is not a widget the cast gives null and the
        // event passes on.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* keyWindow = widget != nullptr ? widget->window() : nullptr;
        // Other windows, such as the dialogs, are left out, so keys pressed there do not fly the
        // trainer. keyWindow is known not to be null here, so a map not yet made matches nothing.
        const bool flying = keyWindow != nullptr
            && (keyWindow == this || keyWindow == mapWindow_ || keyWindow == training_->exercisePanel());
        if (flying && !takesTypedText(keyWindow->focusWidget())) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // True stops the event at the filter; false lets it travel on to the watched widget.
            return keyPressed(key->key(), key->modifiers(), *keyWindow);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::keyPressed(int qtKey, Qt::KeyboardModifiers modifiers, QWidget& keyWindow)
{
    // Closes the main window whichever of the flying windows has the key, unlike Alt+F4 below.
    if (isQuitKey(qtKey, modifiers)) {
        close();
        return true;
    }
    if (const std::optional<InstrumentStep> step = instrumentStepFor(qtKey, modifiers)) {
        instrumentKey(*step);
        return true;
    }
    const uint16_t key = virtualKeyFor(qtKey, modifiers);
    // 0 means the key is not in the table, so the focused control gets it.
    if (key == 0)
        return false;
    simulatorKey(key);
    // Flags outside these three, such as the keypad's, are masked away so that they do not spoil
    // the comparison.
    const auto held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::AltModifier && key == vk::f4)
        keyWindow.close();
    return true;
}

void MainWindow::instrumentKey(InstrumentStep step)
{
    // There is no default case, so a compiler can warn when a setting is added without a branch.
    switch (step.setting) {
    case InstrumentSetting::ObsCourse:
        instrumentPanel_->turnObsCourse(step.amount);
        break;
    case InstrumentSetting::HeadingBug:
        instrumentPanel_->turnHeadingBug(step.amount);
        break;
    case InstrumentSetting::AdfCard:
        instrumentPanel_->turnAdfCard(step.amount);
        break;
    case InstrumentSetting::WindDirection:
        rightColumn_->turnWindDirection(step.amount);
        break;
    case InstrumentSetting::WindSpeed:
        rightColumn_->changeWindSpeed(step.amount);
        break;
    }
}

void MainWindow::simulatorKey(uint16_t key)
{
    SimulationState& state = simulation_.state();
    // Cases that break have changed the pilot's controls and go on to the refresh at the end.
    // Those that return leave the showing to the function they call.
    switch (key) {
    case vk::numpad0:
        cutSpeed(state);
        break;
    case vk::numpad0 + 8:
        speedUp(state);
        break;
    case vk::numpad0 + 2:
        slowDown(state);
        break;
    case vk::numpad0 + 4:
        stepTurnRate(state, TurnDirection::Left);
        break;
    case vk::numpad0 + 6:
        stepTurnRate(state, TurnDirection::Right);
        break;
    case vk::numpad0 + 5:
        stepTurnRate(state, TurnDirection::Straight);
        break;
    case vk::up:
        nudgeAircraft(state, Nudge::Forward);
        break;
    case vk::down:
        nudgeAircraft(state, Nudge::Back);
        break;
    case vk::left:
        nudgeAircraft(state, Nudge::Left);
        break;
    case vk::right:
        nudgeAircraft(state, Nudge::Right);
        break;
    case vk::p:
    case vk::pause:
        togglePause();
        return;
    case vk::m:
        toggleMap();
        return;
    case vk::i:
        // Goes through the menu so that its item follows; the menu's signal then reaches
        // setStationIdent, which switches the keying and keeps the setting.
        menus_->toggleStationIdent();
        return;
    case vk::f9:
        startRandomPosition(StartWind::Calm);
        return;
    case vk::f10:
        startRandomPosition(StartWind::Random);
        return;
    default:
        // F1 to F8 give memories 1 to 8: F3 is 0x72, and 0x72 - 0x70 + 1 = 3. F9 and F10 have
        // their own cases above.
        if (key >= vk::f1 && key <= vk::f8)
            recallMemory(key - vk::f1 + 1);
        return;
    }
    instrumentPanel_->showPilotControls();
}

void MainWindow::togglePause()
{
    simulation_.setPaused(!simulation_.state().paused);
    rightColumn_->showClock();
}

void MainWindow::startRandomPosition(StartWind wind)
{
    // Abandoned before the aircraft is moved, so that the jump is not observed as part of the
    // exercise.
    training_->abandonExercise("a random start was chosen");
    if (wind == StartWind::Random)
        randomPositionWithWind(simulation_.state(), simulation_.random());
    else
        randomPosition(simulation_.state(), simulation_.random());
    instrumentPanel_->showPilotControls();
    instrumentPanel_->showNewObsCourse();
    rightColumn_->showWind();
}

void MainWindow::chooseStation(int index)
{
    selectStation(simulation_.state(), index);
    menus_->showSelectedStation(index);
}

void MainWindow::chooseRandomStation()
{
    randomStation(simulation_.state(), simulation_.random());
    // The draw leaves its choice in the state, so the index for the menu is read back from there.
    menus_->showSelectedStation(simulation_.state().stationIndex);
}

void MainWindow::markMemory(int number)
{
    markPosition(simulation_.state(), number, instrumentPanel_->switches(), viewArea_->markedView());
    // Read back after marking, so that the settings keep exactly what the state holds.
    settings_->keepMemory(number, simulation_.state().memory(number));
}

// Each control that moves raises its own handler at once, and later steps rely on what those
// handlers left.
void MainWindow::recallMemory(int number)
{
    training_->abandonExercise("a position was recalled");
    // A copy, so that handlers raised while the controls move cannot alter what is being recalled.
    const PositionMemory memory = simulation_.state().memory(number);
    viewArea_->showRecalledView(memory.view);
    recallPosition(simulation_.state(), number);
    instrumentPanel_->showRecalled(memory);
    rightColumn_->showRecalledWind(memory);
}

void MainWindow::placeAtExerciseStart(const Exercise& exercise)
{
    // The state is set first, as the refreshes below show it. Unlike a random start, this abandons
    // no exercise, being the start of one.
    applyExerciseStart(simulation_.state(), exercise);
    menus_->showSelectedStation(exercise.station);
    instrumentPanel_->showPilotControls();
    instrumentPanel_->showNewObsCourse();
    rightColumn_->showWind();
}

InstrumentSwitches MainWindow::instrumentSwitches() const { return instrumentPanel_->switches(); }

bool MainWindow::vorOn() const { return instrumentPanel_->switches().vorOn; }

void MainWindow::setVorOn(bool on) { instrumentPanel_->setVorOn(on); }

MarkedView MainWindow::markedView() const { return viewArea_->markedView(); }

void MainWindow::showView(const MarkedView& view) { viewArea_->showRecalledView(view); }

MapWindow& MainWindow::openMap()
{
    // toggleMap would close a visible map, so it is called only when the map is hidden or not yet
    // made. Afterwards the pointer is set and can be dereferenced.
    if (mapWindow_ == nullptr || !mapWindow_->isVisible())
        toggleMap();
    return *mapWindow_;
}
