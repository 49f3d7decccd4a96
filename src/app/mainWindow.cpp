/*
 * Starts the trainer, runs its tick and takes the window's keys. The constructor builds the
 * widgets, then FormCreate sets up the state and the world and starts the timer. Each timeout
 * steps the flight, updates the bearings, draws the world and lastly pushes the results to the
 * gauges, whose turned cards reach the state there and count from the next step.
 */
#include "mainWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include "flightModel.h"
#include "instrumentGauge.h"
#include "imageView.h"
#include "keyMapping.h"
#include "navigation.h"
#include "randomGenerator.h"
#include "bitmap.h"
#include "canvas.h"

namespace {
constexpr int tickMilliseconds = 50;
constexpr int worldImageWidth = 854;
constexpr int worldImageHeight = 460;
} // namespace

MainWindow::MainWindow(PlatformServices platformServices, QWidget* parent)
    : QMainWindow(parent)
    , services(std::move(platformServices))
    , worldBitmap_(std::make_unique<Bitmap>(worldImageWidth, worldImageHeight))
{
    buildPanels();
    buildViewControls();
    buildRightColumn();
    buildInstrumentPanel();
    buildMenu();

    simulatorTimer = new QTimer(this);
    simulatorTimer->setInterval(tickMilliseconds);
    simulatorTimer->setTimerType(Qt::PreciseTimer);
    connect(simulatorTimer, &QTimer::timeout, this, &MainWindow::simulatorTimerTick);

    // Installed on the application, the filter sees a key before whichever control has the focus.
    qApp->installEventFilter(this);
    FormCreate();
    placeAtDesignSize();
}

MainWindow::~MainWindow()
{
    // Removed first, so that no key is handled by a window being taken down.
    qApp->removeEventFilter(this);
    FormDestroy();
}

void MainWindow::FormCreate()
{
    // The world only points at the canvas of worldBitmap_, so the bitmap must live as long as
    // anything draws.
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
    savedSpeed = 0;
    simulatorTimer->start();
}

void MainWindow::FormDestroy()
{
    freeScene(world);
}

void MainWindow::simulatorTimerTick()
{
    simulationStep();
    gaugePush();
}

void MainWindow::simulationStep()
{
    flightModelStep(state, time, services.milliseconds);
    updateClockPanel();
    if (joyChk->isChecked())
        joystickStep();
    // These follow the flight step, so that bearings, trail and picture belong to the same moment.
    updateStationBearing(state);
    updateRelativeBearing(state);
    updateVorDeviation();
    sampleTrail(state, time, world.segmentLists, services.freeMemory);

    // The world view: camera hand-over, black fill and, unless the view is "None", the scene.
    drawFrame(world, state);
    worldImg->update();
}

void MainWindow::updateVorDeviation()
{
    // While the switch is off the deviation is not recomputed; vorChk1Click calls this to refresh
    // it at once.
    if (vorChk1->isChecked())
        computeVorDeviation(state);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Qt offers a press first to the QWindow, which is no QWidget and passes through, then to
        // the focused control, so it is handled once.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            FormKeyDown(virtualKeyFor(key->key(), key->modifiers()), key->modifiers());
            // Even a key that maps to 0 ends here and does not reach the control.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
