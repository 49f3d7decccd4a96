#pragma once

#include <QWidget>
#include <optional>

#include "dmeRate.h"
#include "instrumentGauge.h"
#include "panelFaces.h"
#include "pilotControls.h"
#include "simulationState.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// The instrument panel along the bottom of the window: the heading indicator, VOR and ADF with
// their switches, the OBS bar, the turn buttons, the speed readouts and bar, and "save" and
// "recall" for the speed. The HSI can take the VOR's place and the RMI the ADF's; the switches
// gate them as they gate those, and the two show and set the heading indicator's bug. It shows
// the state and reports what the user chose; each signal's receiver changes the state before the
// panel shows it.
class InstrumentPanel : public QWidget {
    Q_OBJECT

public:
    InstrumentPanel(const SimulationState& state, const DmeRate& dmeRate, QWidget* parent);

    InstrumentSwitches switches() const;
    // The VOR's "On" box, its handler raised on a change.
    void setVorOn(bool on);
    // The speed bar, the airspeed and the turn rate as the state has them; the bar's handler runs
    // when it moves.
    void showPilotControls();
    // The OBS bar at the state's course; when it moves, its handler turns the VOR card.
    void showObsCourse();
    // A new OBS course set from outside: the VOR card and the bar follow.
    void showNewObsCourse();
    // The course the VOR's card or the HSI's course pointer shows, which the mouse turns.
    float courseCard() const;
    // The tick's push: heading, bearings, flag, deviation and DME into the gauges, each gated by
    // its switch.
    void pushGauges();
    // The kept speed's readout, as the state has it.
    void showSavedSpeed();
    // A recalled memory: the VOR card at its course, then its switches, each raising its handler.
    void showRecalled(const PositionMemory& memory);
    // The course and the switches of a moment flown before, as a recall shows a memory's.
    void showFlown(float obsCourse, const InstrumentSwitches& switches);
    // Puts the face in its place at once, up to date, keeping the course, the bug and the switches.
    void showCourseFace(CourseFace face);
    void showBearingFace(BearingFace face);
    // The keys' turns, by whole degrees: the OBS course through its bar; the bug and the ADF's
    // card through the setters the mouse writes. The RMI's card follows the heading and is not
    // turned.
    void turnObsCourse(int step);
    void turnHeadingBug(int step);
    void turnAdfCard(int step);

signals:
    void turnChosen(TurnDirection direction);
    void airspeedChosen(float knots); // the speed bar moved
    void speedSaved();
    void savedSpeedRecalled();
    void obsCourseChosen(float degrees); // the OBS bar moved
    void vorSwitchedOn();

private:
    void buildGauges();
    void buildSwitches();
    void buildPilotControls();

    void showTurnRate();
    void showAirspeed();
    void turnClicked(TurnDirection direction);
    void speedBarMoved();
    void saveSpeedClicked();
    void recallSpeedClicked();
    void obsBarMoved();
    void vorSwitched();
    void dmeSwitched();
    void adfSwitched();
    void adfOverlaySwitched();
    void headingBugResetClicked();
    void adfCardResetClicked();

    // The gauges in the VOR's and the ADF's places, whichever faces they show.
    InstrumentGauge* courseGauge() const;
    InstrumentGauge* bearingGauge() const;
    void setShownCourse(float course);
    void pushCourseGauge(const InstrumentSwitches& on);
    // Up to date, then in place of the other.
    void putInPlace(InstrumentGauge* shown, InstrumentGauge* hidden);
    void shareHeadingBug();

    const SimulationState& state_;
    const DmeRate& dmeRate_;
    CourseFace courseFace_ = CourseFace::Vor;
    BearingFace bearingFace_ = BearingFace::Adf;
    int16_t sharedBug_ = 0;

    InstrumentGauge* headingIndicator_ = nullptr;
    InstrumentGauge* vorIndicator_ = nullptr;
    InstrumentGauge* adfIndicator_ = nullptr;
    InstrumentGauge* hsiIndicator_ = nullptr;
    InstrumentGauge* rmiIndicator_ = nullptr;
    // Each until the face is first shown.
    std::optional<InstrumentSettings> hsiDesign_;
    std::optional<InstrumentSettings> rmiDesign_;
    QCheckBox* adfOverlayCheck_ = nullptr;
    QPushButton* headingBugResetButton_ = nullptr;
    QCheckBox* vorOnCheck_ = nullptr;
    QCheckBox* dmeCheck_ = nullptr;
    QScrollBar* obsBar_ = nullptr; // 0..359 degrees
    QCheckBox* adfOnCheck_ = nullptr;
    QPushButton* adfCardResetButton_ = nullptr;
    QToolButton* straightButton_ = nullptr;
    QToolButton* turnLeftButton_ = nullptr;
    QToolButton* turnRightButton_ = nullptr;
    QLabel* turnRateReadout_ = nullptr;
    QLabel* airspeedReadout_ = nullptr;
    QLabel* savedSpeedReadout_ = nullptr;
    QPushButton* saveSpeedButton_ = nullptr;
    QPushButton* recallSpeedButton_ = nullptr;
    QScrollBar* speedBar_ = nullptr; // -600 at the top .. 0: the airspeed is minus the position
};
