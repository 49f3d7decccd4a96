#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <memory>

#include "timeKeeping.h"
#include "simulationState.h"
#include "platformServices.h"
#include "worldView.h"

class Bitmap;
class DockPanel;
class AboutBox;
class QuickHintsDialog;
class InstrumentGauge;
class ImageView;

// The trainer's main window: it owns the controls, the timer, the world image, the simulation state
// and the world view, and runs the 50 ms tick. Controls and handlers carry the names the rest of the
// trainer knows them by; handlers are thin and call the shared operations.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(PlatformServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The tick: simulation and world view, then the gauge push.
    void simulatorTimerTick();
    void simulationStep();
    void updateVorDeviation(); // gated on the VOR's "On" switch
    void joystickStep();
    // The gauges follow the state; the VOR and wind cards, which the mouse turns, lead it.
    void gaugePush();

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

    // Instrument panel, wind and track.
    void setWind(int16_t speed, int16_t direction); // knots, degrees the wind blows from
    void windScrollChange();
    void obsScrollChange();
    void vorChk1Click();
    void VORChk2Click();
    void ADFChk1Click();
    void diChk1Click();
    void diBtnClick();
    void adfBtnClick();
    void windChkClick();
    void trailChkClick();
    void trailBtnClick();

    // View controls.
    void pitchBarChange();
    void zoomBarChange();
    void resetViewBtnClick();
    void TabSet1Click();
    void gridCheckClick();
    void roseCheckClick();
    void omniChkClick();
    void tiltChkClick();
    void Panel4Resize();
    void Panel5Resize();
    void Panel6Resize();
    void ResetSize1Click();
    void Exit1Click();

    // Position memories, random positions, stations and the clock.
    void markPosition(int number);
    void recallPosition(int number);
    void lrnBtnClick();
    void rclBtnClick();
    void Random1Click();
    void RandomwithWind1Click();
    void NDB11Click();
    void NDB21Click();
    void RandomNDB1Click();
    void clcBtnClick();

    // Dragging the world view; x and y in image pixels.
    void worldImgMouseDown(int x, int y);
    void worldImgMouseMove(int x, int y);
    void worldImgMouseUp();

    // Dialogs and joystick.
    void QuickHints1Click();
    void About2Click();
    void joyChkClick();

    SimulationState state;
    WorldView world;
    TimeKeeping time;
    PlatformServices services;
    int16_t savedSpeed = 0; // knots kept by "save"
    bool mouseIsDown = false; // a button went down on the world view and is not yet up
    int16_t lastMouseX = 0;   // image pixels at the last press or move
    int16_t lastMouseY = 0;

    QTimer* simulatorTimer = nullptr;
    DockPanel* Panel1 = nullptr; // right-hand column
    DockPanel* Panel2 = nullptr; // instrument panel
    DockPanel* Panel3 = nullptr; // world view with its bars and tabs
    DockPanel* Panel4 = nullptr;
    DockPanel* Panel5 = nullptr;
    DockPanel* Panel6 = nullptr;
    DockPanel* Panel7 = nullptr;
    ImageView* worldImg = nullptr;

    QCheckBox* joyChk = nullptr;
    QCheckBox* tiltChk = nullptr;
    QCheckBox* gridCheck = nullptr;
    QCheckBox* omniChk = nullptr;
    QCheckBox* roseCheck = nullptr;
    QCheckBox* trailChk = nullptr;
    QPushButton* trailBtn = nullptr;
    QCheckBox* windChk = nullptr;
    InstrumentGauge* gyro4 = nullptr; // wind
    QScrollBar* windSpeedScroll = nullptr; // -100 at the top .. 0: the wind speed is minus the position
    QScrollBar* windDirScroll = nullptr;   // 0..359 degrees
    QLabel* clkPnl = nullptr;
    QPushButton* clcBtn = nullptr;

    InstrumentGauge* gyro1 = nullptr; // heading indicator
    InstrumentGauge* gyro2 = nullptr; // VOR
    InstrumentGauge* gyro3 = nullptr; // ADF
    QCheckBox* diChk1 = nullptr;
    QPushButton* diBtn = nullptr;
    QCheckBox* vorChk1 = nullptr;
    QCheckBox* VORChk2 = nullptr;
    QScrollBar* obsScroll = nullptr; // 0..359 degrees
    QCheckBox* ADFChk1 = nullptr;
    QPushButton* adfBtn = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QLabel* ratePanel = nullptr;
    QLabel* ktsPanel = nullptr;
    QLabel* userSpeedPanel = nullptr;
    QPushButton* lrnBtn = nullptr;
    QPushButton* rclBtn = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // -600 at the top .. 0: the airspeed is minus the position

    QScrollBar* pitchBar = nullptr; // 90 straight down .. 180 level
    QTabBar* TabSet1 = nullptr;     // "Spot", "Cockpit", "Navaid", "None"
    QScrollBar* zoomBar = nullptr;  // 10..10000 world units
    QPushButton* resetViewBtn = nullptr;

    QAction* ResetSize1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* NDB11 = nullptr;
    QAction* NDB21 = nullptr;
    QAction* RandomNDB1 = nullptr;
    std::array<QAction*, positionMemoryCount> recallItems{}; // N11 .. N81
    std::array<QAction*, positionMemoryCount> markItems{};   // N12 .. N82
    QAction* Random1 = nullptr;
    QAction* RandomwithWind1 = nullptr;
    QAction* QuickHints1 = nullptr;
    QAction* About2 = nullptr;
    // Created after the main window at start-up and reused; the Help menu opens nothing while unset.
    AboutBox* AboutBox = nullptr;
    QuickHintsDialog* helpForm = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildViewControls();
    void buildRightColumn();
    void buildInstrumentPanel();
    void buildMenu();
    void placeAtDesignSize();
    void randomSituation();
    void selectStation(int index);
    void FormCreate();
    void FormDestroy();
    void setTurnRateNumber(int number); // -60..60: turn rate and "Rate N" readout follow

    std::unique_ptr<Bitmap> worldBitmap_;
};
