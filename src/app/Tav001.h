#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <memory>

#include "app/timeKeeping.h"
#include "common/simulationState.h"
#include "platform/platformServices.h"
#include "world/worldView.h"

class Bitmap;
class DockPanel;
class ImageView;

// The trainer's main window: it owns the controls, the timer, the world image, the simulation state
// and the world view, and runs the 50 ms tick.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(PlatformServices services = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The tick: simulation and world view, then the gauge push.
    void simulatorTimerTick();
    void simulationStep();
    // Gated on the VOR's "On" switch.
    void updateVorDeviation();
    void joystickStep();

    // Pilot controls; direction -1 left, 0 straight, +1 right.
    void stepTurnRate(int direction);
    void applyAirspeed();
    void stopAircraft();
    void handleSimulatorKey(uint16_t key);
    void updateClockPanel();
    // The key handler of the whole window: every key is seen here first and none goes further.
    void FormKeyDown(uint16_t key, Qt::KeyboardModifiers shift);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton5Click();
    void ScrollBar1Change();

    // Filled by the position memories and random positions.
    void recallPosition(int number);
    void Random1Click();
    void RandomwithWind1Click();

    SimulationState state;
    WorldView world;
    TimeKeeping time;
    PlatformServices services;

    QTimer* simulatorTimer = nullptr;
    DockPanel* Panel1 = nullptr; // right-hand column
    DockPanel* Panel2 = nullptr; // instrument panel
    DockPanel* Panel3 = nullptr; // world view with its bars and tabs
    DockPanel* Panel4 = nullptr;
    DockPanel* Panel5 = nullptr;
    DockPanel* Panel6 = nullptr;
    DockPanel* Panel7 = nullptr;
    ImageView* worldImg = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // -600 at the top .. 0: the airspeed is minus the position
    QLabel* ratePanel = nullptr;
    QLabel* ktsPanel = nullptr;
    QLabel* clkPnl = nullptr;
    QCheckBox* joyChk = nullptr;
    QCheckBox* vorChk1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildPilotControls();
    void FormCreate();
    void FormDestroy();

    std::unique_ptr<Bitmap> worldBitmap_;
};
