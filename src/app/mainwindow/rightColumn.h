#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "joystickReading.h"
#include "machineServices.h"
#include "simulation.h"

class InstrumentGauge;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

// The column right of the world view: the joystick and view switches, the track, the wind gauge
// with its bars, and the clock. It shows the simulation and reports what the user chose; each
// signal's receiver changes the simulation before the column shows it.
class RightColumn : public QWidget {
    Q_OBJECT

public:
    RightColumn(const Simulation& simulation, const MachineServices& services, QWidget* parent);

    bool joystickOn() const;
    // The joystick's first button flips the "omni display" switch.
    void toggleOmniDisplay();
    // The clock readout, rewritten only when its whole second changes; "paused" while the
    // simulation is.
    void showClock();
    // A notice shown for a few seconds of the machine's time goes again.
    void hideOldNotice(uint32_t nowMilliseconds);
    // The wind gauge at the state's wind, as after every setWind.
    void showWind();
    // The direction the wind card shows, which the mouse turns.
    float windCard() const;
    // The direction bar at the state's wind direction; when it moves, it sets the wind the two bars
    // show.
    void showWindDirection();
    // A recalled memory's wind: the gauge, then the direction bar and the speed bar, each of which
    // sets the wind the two bars show when it moves.
    void showRecalledWind(const PositionMemory& memory);
    // The wind of a moment flown before, shown as a recalled memory's is.
    void showFlownWind(int16_t direction, int16_t speed);
    // The keys' steps, through the bars: the direction round through 360, the speed within the
    // bar's 0 to 100 knots.
    void turnWindDirection(int step);
    void changeWindSpeed(int knots);

signals:
    // The box ticked with a stick to read: its reading becomes the centre.
    void joystickSwitchedOn(const JoystickReading& stick);
    void tiltOverStationSwitched(bool on);
    void listSwitched(int list, bool shown); // grid, omni display, compass rose
    void clockResetClicked();
    void trackSwitched(bool on);
    void trackCleared();
    void windChosen(int16_t speed, int16_t direction); // either bar moved: knots, degrees

private:
    void joystickSwitched();
    void windBarMoved();
    void clearTrackClicked();

    void showNotice(const QString& text);

    const Simulation& simulation_;
    const SimulationState& state_;
    JoystickReader readJoystick_;
    JoystickPresence joystickConnected_;
    MillisecondCounter milliseconds_;
    std::optional<int32_t> shownClockSecond_ = 0; // the whole second the readout shows, if any
    std::optional<uint32_t> noticeShownAt_;       // milliseconds, while a notice stands

    QCheckBox* joystickCheck_ = nullptr;
    QCheckBox* tiltCheck_ = nullptr;
    QCheckBox* gridCheck_ = nullptr;
    QCheckBox* omniCheck_ = nullptr;
    QCheckBox* roseCheck_ = nullptr;
    QCheckBox* trackCheck_ = nullptr;
    QPushButton* clearTrackButton_ = nullptr;
    QCheckBox* windDisplayCheck_ = nullptr;
    InstrumentGauge* windIndicator_ = nullptr;
    QScrollBar* windSpeedBar_ = nullptr;     // -100 at the top .. 0: the wind speed is minus the position
    QScrollBar* windDirectionBar_ = nullptr; // 0..359 degrees
    QLabel* clockReadout_ = nullptr;
    QPushButton* clockResetButton_ = nullptr;
    QLabel* notice_ = nullptr; // over the joystick box, hidden but for a few seconds
};
