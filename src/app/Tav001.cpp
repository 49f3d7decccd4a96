/*
 * Builds the main window and runs the simulation from one repeating timer. The constructor makes
 * the widgets and the timer first; FormCreate then fills the state, camera, scene and clock, and
 * starts the timer. On a tick, simulationStep advances the aircraft, updates the bearings and the
 * trail, and redraws the world into a bitmap that the image view shows. Key presses take another
 * path, through an application-wide event filter to FormKeyDown.
 */
#include "app/Tav001.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <cmath>
#include <cstdlib>

#include "app/arrowGlyphs.h"
#include "app/dockPanel.h"
#include "app/flightModel.h"
#include "app/imageView.h"
#include "app/keyMapping.h"
#include "app/navigation.h"
#include "common/random.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace {

// Sets only how often a tick is requested; flightModelStep is given a millisecond clock, not this
// interval.
constexpr int tickMilliseconds = 50;
constexpr int worldImageWidth = 854;
constexpr int worldImageHeight = 460;

QLabel* makeReadout(QWidget* parent, QRect place, const QString& caption)
{
    auto* panel = new QLabel(caption, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(place);
    return panel;
}

QToolButton* makeSpeedButton(QWidget* parent, QRect place, ArrowDirection direction)
{
    auto* button = new QToolButton(parent);
    button->setIcon(arrowGlyph(direction));
    button->setIconSize({16, 16});
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place);
    return button;
}

} // namespace

// The bitmap is made in the initialiser list because buildLayout hands it to the image view and
// FormCreate draws through its canvas.
TForm1::TForm1(PlatformServices platformServices, QWidget* parent)
    : QMainWindow(parent)
    , services(std::move(platformServices))
    , worldBitmap_(std::make_unique<Bitmap>(worldImageWidth, worldImageHeight))
{
    setWindowTitle("Quorvane - v5.0a");
    buildLayout();
    buildPilotControls();

    simulatorTimer = new QTimer(this);
    simulatorTimer->setInterval(tickMilliseconds);
    // Qt's default coarse timer may be off by about 5 percent, which is 2.5 ms on a 50 ms tick.
    simulatorTimer->setTimerType(Qt::PreciseTimer);
    connect(simulatorTimer, &QTimer::timeout, this, &TForm1::simulatorTimerTick);

    qApp->installEventFilter(this);
    FormCreate();
}

TForm1::~TForm1()
{
    // The filter comes off first, so that no key press is routed here while the scene is being
    // freed.
    qApp->removeEventFilter(this);
    FormDestroy();
}

void TForm1::buildLayout()
{
    auto* client = new DockPanel(this);
    setCentralWidget(client);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    Panel7 = new DockPanel(client);
    auto* bevel1 = new QFrame(Panel7);
    bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Panel7->dock(bevel1, Dock::Client);
    Panel2 = new DockPanel(client);
    Panel1 = new DockPanel(client);
    Panel3 = new DockPanel(client);
    // The edges are docked before the client, which takes what they leave: of 627 by 429 pixels
    // Panel3 gets 490 by 223.
    client->dock(Panel7, Dock::Top, 2);
    client->dock(Panel2, Dock::Bottom, 204);
    client->dock(Panel1, Dock::Right, 137);
    client->dock(Panel3, Dock::Client);

    auto* bevel2 = new QFrame(Panel1);
    bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel2->setGeometry(10, 3, 126, 220);

    Panel4 = new DockPanel(Panel3);
    Panel5 = new DockPanel(Panel3);
    Panel6 = new DockPanel(Panel3);
    Panel3->dock(Panel4, Dock::Right, 24);
    Panel3->dock(Panel5, Dock::Bottom, 29);
    Panel3->dock(Panel6, Dock::Client);

    worldImg = new ImageView(*worldBitmap_, Panel6);
    worldImg->move(5, 5);

    // The menu bar takes its height from the window, so it is added to keep 429 pixels for the
    // central widget.
    resize(627, 429 + menuBar()->sizeHint().height());
}

void TForm1::buildPilotControls()
{
    SpeedButton5 = makeSpeedButton(Panel2, {567, 5, 25, 25}, ArrowDirection::Up);
    SpeedButton1 = makeSpeedButton(Panel2, {555, 29, 25, 25}, ArrowDirection::Left);
    SpeedButton2 = makeSpeedButton(Panel2, {579, 29, 25, 25}, ArrowDirection::Right);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);

    ratePanel = makeReadout(Panel2, {555, 57, 49, 20}, "Rate 0");
    ktsPanel = makeReadout(Panel2, {555, 100, 49, 20}, "0 kts");
    clkPnl = makeReadout(Panel1, {15, 198, 61, 20}, "00:00:00");

    ScrollBar1 = new QScrollBar(Qt::Vertical, Panel2);
    // A vertical bar has its minimum at the top, so negative positions make pushing up mean
    // faster: -240 stands for 240 kts.
    ScrollBar1->setRange(-600, 0);
    ScrollBar1->setPageStep(60);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setValue(0);
    ScrollBar1->setGeometry(608, 4, 17, 115);
    // Connected after the range and value are set, so building the bar cannot call
    // ScrollBar1Change.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);

    joyChk = new QCheckBox("joystick", Panel1);
    joyChk->setGeometry(15, 6, 110, 17);
    vorChk1 = new QCheckBox("On", Panel2);
    vorChk1->setGeometry(204, 185, 45, 10);
    vorChk1->setChecked(true);
}

void TForm1::updateVorDeviation()
{
    // While the switch is off, this leaves the deviation in the state as it was.
    if (vorChk1->isChecked())
        computeVorDeviation(state);
}

void TForm1::joystickStep() {}

void TForm1::FormCreate()
{
    world.worldImgRef = &worldBitmap_->canvas();
    world.imageWidth = worldBitmap_->width();
    world.imageHeight = worldBitmap_->height();
    world.worldImgRef->setBrushColor(clBlack);
    world.worldImgRef->setPenMode(PenMode::Copy);
    initSimulationState(state);
    initCamera(world, state);
    setClipRectangle(world);
    buildScene(world);
    seedRandomFromClock(services.timeOfDay());
    time.joyButtonLatch = false;
    time.lastTimerMs = readTimerCount(time, services.milliseconds);
    time.stepSeconds = 0;
    time.clockSeconds = 0;
    // Started last, once everything the tick reads has been set up.
    simulatorTimer->start();
}

void TForm1::FormDestroy()
{
    freeScene(world);
}

void TForm1::simulatorTimerTick()
{
    simulationStep();
}

void TForm1::simulationStep()
{
    flightModelStep(state, time, services.milliseconds);
    updateClockPanel();
    if (joyChk->isChecked())
        joystickStep();
    updateStationBearing(state);
    updateRelativeBearing(state);
    updateVorDeviation();
    sampleTrail(state, time, world.segmentLists, services.freeMemory);

    handAircraftToCamera(world, state);
    clearWorldView(world);
    // update() only queues a repaint, which runs after this method has returned to the event loop.
    // It can therefore stand before the drawing, and it also covers the early return for view mode
    // 4.
    worldImg->update();
    if (state.viewMode == 4)
        return;
    updateCamera(world, state);
    drawGrid(world);
    drawTowers(world);
    const StationPosition& station = state.selectedStation();
    // Turns the selected course into the opposite rotation: a course of 90 gives 270, and a course
    // of 0 gives 360, not 0.
    const float baseAngle = 360 - state.obsCourse;
    drawCompassRose(world, station.x, station.y, baseAngle);
    drawOmniDisplay(world, station.x, station.y, baseAngle);
    drawTrail(world);
    drawAircraft(world, state);
}

// Installed on the application, this sees events for every object in the GUI thread. The cast
// gives null for objects that are not widgets, such as the native window a key press reaches
// first, and those events pass on. Widgets of other windows, such as dialogs, keep their keys too.
// Returning true consumes the press, so a focused control never acts on it.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            FormKeyDown(virtualKeyFor(key->key(), key->modifiers()), key->modifiers());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
