/*
 * Lays out the instruments and their controls, and carries values between them and the simulation
 * state, which it reads but cannot write. A turn or speed control's handler emits a signal, the
 * receiver changes the state, and the handler then shows the result, so receivers have to be
 * connected directly. Values come in through pushGauges(), which fills the gauges whose switches
 * are on; the switch handlers put the off values in place. courseFace_ and bearingFace_ choose the
 * gauge that stands in each of the two exchangeable places, reached through courseGauge() and
 * bearingGauge().
 */
#include "instrumentPanel.h"
#include "stationIdents.h"

#include <QToolButton>
#include <array>
#include <optional>

#include "arrowGlyphs.h"
#include "instrumentDesigns.h"
#include "keyMapping.h"
#include "readouts.h"
#include "wholeNumbers.h"
#include "windowControls.h"

namespace {

// Made in its place in the order of the controls, hidden and not yet drawn: its design is applied
// when it is first shown, so that a start does not compose a face it may never show.
InstrumentGauge* makeLaterFace(QWidget* parent, const char* name, const char* spokenName)
{
    auto* gauge = new InstrumentGauge(parent);
    gauge->setObjectName(name);
    gauge->setAccessibleName(spokenName);
    gauge->hide();
    return gauge;
}

// Emptying the optional makes this a one-time step: when the face is shown again, the gauge keeps
// the settings it has.
void applyPendingDesign(InstrumentGauge& gauge, std::optional<InstrumentSettings>& design)
{
    if (design) {
        gauge.applyDesignSettings(*design);
        design.reset();
    }
}

} // namespace

// The state and the DME rate are held by reference and have to outlive the panel. The gauges come
// first because the switches' handlers write to them.
InstrumentPanel::InstrumentPanel(const SimulationState& state, const DmeRate& dmeRate, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , dmeRate_(dmeRate)
{
    setObjectName("instrumentPanel");
    setAccessibleName("Instruments");
    buildGauges();
    buildSwitches();
    buildPilotControls();
}

void InstrumentPanel::buildGauges()
{
    headingIndicator_ = makeGauge(this, "headingIndicator", headingIndicatorDesign());
    headingIndicator_->setAccessibleName("Heading indicator");
    vorIndicator_ = makeGauge(this, "vorIndicator", vorIndicatorDesign());
    vorIndicator_->setAccessibleName("VOR");
    adfIndicator_ = makeGauge(this, "adfIndicator", adfIndicatorDesign());
    adfIndicator_->setAccessibleName("ADF");
    hsiIndicator_ = makeLaterFace(this, "hsiIndicator", "HSI");
    // The settings are made here but wait in the optional; showCourseFace() applies them.
    hsiDesign_ = hsiDesign();
    rmiIndicator_ = makeLaterFace(this, "rmiIndicator", "RMI");
    rmiDesign_ = rmiDesign();
}

void InstrumentPanel::buildSwitches()
{
    adfOverlayCheck_ = makeSmallCheck(this, "adfOverlayCheck", "Overlay ADF", {28, 185, 85, 14}, false);
    headingBugResetButton_ = makeButton(this, "headingBugResetButton", "reset", {122, 183, 41, 18});
    vorOnCheck_ = makeSmallCheck(this, "vorOnCheck", "On", {204, 185, 45, 10}, true);
    dmeCheck_ = makeSmallCheck(this, "dmeCheck", "Display DME", {260, 185, 85, 10}, true);
    obsBar_ = makeBar(this, "obsBar", Qt::Vertical, {358, 22, 14, 139}, 0, 359, 0, 10, 1);
    adfOnCheck_ = makeSmallCheck(this, "adfOnCheck", "On", {396, 185, 45, 10}, true);
    adfCardResetButton_ = makeButton(this, "adfCardResetButton", "reset", {494, 183, 41, 18});

    headingBugResetButton_->setAccessibleName("Reset heading bug");
    vorOnCheck_->setAccessibleName("VOR: on");
    obsBar_->setAccessibleName("OBS course");
    adfOnCheck_->setAccessibleName("ADF: on");
    adfCardResetButton_->setAccessibleName("Reset ADF card");

    // Connected after the controls have their first values, so that ticking a box while building
    // runs no handler of the panel.
    connect(obsBar_, &QScrollBar::valueChanged, this, &InstrumentPanel::obsBarMoved);
    connect(vorOnCheck_, &QCheckBox::toggled, this, &InstrumentPanel::vorSwitched);
    connect(dmeCheck_, &QCheckBox::toggled, this, &InstrumentPanel::dmeSwitched);
    connect(adfOnCheck_, &QCheckBox::toggled, this, &InstrumentPanel::adfSwitched);
    connect(adfOverlayCheck_, &QCheckBox::toggled, this, &InstrumentPanel::adfOverlaySwitched);
    connect(headingBugResetButton_, &QPushButton::clicked, this, &InstrumentPanel::headingBugResetClicked);
    connect(adfCardResetButton_, &QPushButton::clicked, this, &InstrumentPanel::adfCardResetClicked);
}

void InstrumentPanel::buildPilotControls()
{
    straightButton_ = makeArrowButton(this, {567, 5, 25, 25}, ArrowDirection::Up);
    straightButton_->setObjectName("straightButton");
    turnLeftButton_ = makeArrowButton(this, {555, 29, 25, 25}, ArrowDirection::Left);
    turnLeftButton_->setObjectName("turnLeftButton");
    turnRightButton_ = makeArrowButton(this, {579, 29, 25, 25}, ArrowDirection::Right);
    turnRightButton_->setObjectName("turnRightButton");
    turnRateReadout_ = makeReadout(this, "turnRateReadout", {555, 57, 49, 20}, "Rate 0", "Turn");
    airspeedReadout_ = makeReadout(this, "airspeedReadout", {555, 100, 49, 20}, "0 kts", "Airspeed");
    savedSpeedReadout_ = makeReadout(this, "savedSpeedReadout", {555, 134, 49, 20}, "0 kts", "Saved speed");
    saveSpeedButton_ = makeButton(this, "saveSpeedButton", "save", {555, 153, 50, 20});
    recallSpeedButton_ = makeButton(this, "recallSpeedButton", "recall", {555, 172, 50, 20});
    // A vertical scroll bar has its minimum at the top, so the range is negative to put the
    // highest speed there: -600 is 600 knots, 0 at the bottom is standing still.
    speedBar_ = makeBar(this, "speedBar", Qt::Vertical, {608, 4, 17, 115}, -600, 0, 0, 60, 1);
    straightButton_->setAccessibleName("Fly straight");
    turnLeftButton_->setAccessibleName("Turn left");
    turnRightButton_->setAccessibleName("Turn right");
    saveSpeedButton_->setAccessibleName("Save speed");
    recallSpeedButton_->setAccessibleName("Recall speed");
    speedBar_->setAccessibleName("Speed");

    // A click does not say which arrow was pressed, so each button's lambda supplies its
    // direction.
    connect(turnLeftButton_, &QToolButton::clicked, this, [this] { turnClicked(TurnDirection::Left); });
    connect(turnRightButton_, &QToolButton::clicked, this, [this] { turnClicked(TurnDirection::Right); });
    connect(straightButton_, &QToolButton::clicked, this, [this] { turnClicked(TurnDirection::Straight); });
    connect(speedBar_, &QScrollBar::valueChanged, this, &InstrumentPanel::speedBarMoved);
    connect(saveSpeedButton_, &QPushButton::clicked, this, &InstrumentPanel::saveSpeedClicked);
    connect(recallSpeedButton_, &QPushButton::clicked, this, &InstrumentPanel::recallSpeedClicked);
}

InstrumentSwitches InstrumentPanel::switches() const
{
    // The values are matched by position, so their order has to stay that of the members of
    // InstrumentSwitches.
    return {adfOverlayCheck_->isChecked(), vorOnCheck_->isChecked(), dmeCheck_->isChecked(), adfOnCheck_->isChecked()};
}

void InstrumentPanel::setVorOn(bool on) { vorOnCheck_->setChecked(on); }

void InstrumentPanel::showPilotControls()
{
    // At 120 knots the bar goes to -120. If that moves it, speedBarMoved() emits
    // airspeedChosen(120); if it is there already nothing is emitted, so the readouts are
    // refreshed below in either case.
    speedBar_->setValue(-roundToInt32(state_.airspeed));
    showAirspeed();
    showTurnRate();
}

void InstrumentPanel::showObsCourse() { obsBar_->setValue(roundToInt32(state_.obsCourse)); }

void InstrumentPanel::showNewObsCourse()
{
    // Set directly as well, because the bar emits nothing when its whole-degree value stays the
    // same, and the card would then keep the old course.
    setShownCourse(state_.obsCourse);
    showObsCourse();
}

float InstrumentPanel::courseCard() const
{
    // The VOR has its course in the heading value, since its whole card turns with the OBS. On the
    // HSI the heading is the aircraft's, and the course is a value of its own.
    return courseFace_ == CourseFace::Hsi ? hsiIndicator_->course() : vorIndicator_->heading();
}

// A gauge whose switch is off is passed over, not cleared: it keeps what the switch's handler or
// the change of face put there. The VOR's and the ADF's headings are not pushed either, as their
// cards are turned by hand.
void InstrumentPanel::pushGauges()
{
    const InstrumentSwitches on = switches();
    headingIndicator_->setHeading(state_.heading);
    if (on.adfOverlay)
        headingIndicator_->setAdfBearing(state_.relativeBearing);
    pushCourseGauge(on);
    if (bearingFace_ == BearingFace::Rmi)
        rmiIndicator_->setHeading(state_.heading);
    if (on.adfOn)
        bearingGauge()->setAdfBearing(state_.relativeBearing);
    shareHeadingBug();
}

void InstrumentPanel::pushCourseGauge(const InstrumentSwitches& on)
{
    const bool hsi = courseFace_ == CourseFace::Hsi;
    InstrumentGauge* gauge = courseGauge();
    // The HSI gets the heading and the station's identifier whatever the switches say; the VOR's
    // heading must be left alone, because it holds the course.
    if (hsi) {
        gauge->setHeading(state_.heading);
        gauge->setStationIdent(stationIdent(state_, state_.stationIndex));
    }
    if (on.vorOn) {
        gauge->setInstrumentFlag(state_.vorFlag);
        gauge->setVorDeviation(state_.vorDeviation);
    }
    if (on.dmeOn) {
        gauge->setDmeDistance(state_.stationDistance / state_.speedScale);
        if (hsi) {
            gauge->setDmeSpeed(dmeRate_.closingKnots());
            gauge->setDmeTime(dmeRate_.secondsToStation());
        }
    }
}

// One heading bug, the heading indicator's: whichever face shown moved it last sets it for all.
void InstrumentPanel::shareHeadingBug()
{
    const std::array<InstrumentGauge*, 3> showing{headingIndicator_,
                                                  courseFace_ == CourseFace::Hsi ? hsiIndicator_ : nullptr,
                                                  bearingFace_ == BearingFace::Rmi ? rmiIndicator_ : nullptr};
    int16_t bug = sharedBug_;
    // With sharedBug_ and the heading indicator at 90 and the HSI's bug dragged to 120, the HSI is
    // the one that differs, so 120 becomes the shared value and goes to the shown faces. They then
    // agree until one of them is moved again.
    for (const InstrumentGauge* gauge : showing)
        if (gauge != nullptr && gauge->headingBug() != sharedBug_)
            bug = gauge->headingBug();
    sharedBug_ = bug;
    for (InstrumentGauge* gauge : showing)
        if (gauge != nullptr)
            gauge->setHeadingBug(bug);
}

void InstrumentPanel::showCourseFace(CourseFace face)
{
    if (face == courseFace_)
        return;
    // Changed before anything is set, because courseGauge(), setShownCourse() and pushGauges() all
    // choose their gauge by it.
    courseFace_ = face;
    if (face == CourseFace::Hsi)
        applyPendingDesign(*hsiIndicator_, hsiDesign_);
    InstrumentGauge* shown = courseGauge();
    InstrumentGauge* hidden = face == CourseFace::Hsi ? vorIndicator_ : hsiIndicator_;
    setShownCourse(state_.obsCourse);
    // dmeSwitched() writes to the shown gauge alone, so a face coming into view takes the overlay
    // from the box.
    shown->setDmeOverlay(dmeCheck_->isChecked());
    // With the VOR off, pushCourseGauge() leaves flag and deviation alone, so the off values are
    // set here. With it on, the push in putInPlace() supplies them.
    if (!vorOnCheck_->isChecked()) {
        shown->setInstrumentFlag(NavFlag::Off);
        shown->setVorDeviation(0);
    }
    putInPlace(shown, hidden);
}

void InstrumentPanel::showBearingFace(BearingFace face)
{
    if (face == bearingFace_)
        return;
    bearingFace_ = face;
    if (face == BearingFace::Rmi)
        applyPendingDesign(*rmiIndicator_, rmiDesign_);
    InstrumentGauge* shown = bearingGauge();
    InstrumentGauge* hidden = face == BearingFace::Rmi ? adfIndicator_ : rmiIndicator_;
    // pushGauges() brings the bearing but not the ADF's flag, so the flag is set here for both
    // positions of the switch. Off also puts the needle back to 0.
    if (adfOnCheck_->isChecked()) {
        shown->setInstrumentFlag(NavFlag::On);
    } else {
        shown->setInstrumentFlag(NavFlag::Off);
        shown->setAdfBearing(0);
    }
    putInPlace(shown, hidden);
}

// Moving the bar runs obsBarMoved(), which reports the course and turns the card. A step of 10
// from 355 gives 5, and the result stays within the bar's 0 to 359.
void InstrumentPanel::turnObsCourse(int step) { obsBar_->setValue(turnedDegrees(obsBar_->value(), step)); }

void InstrumentPanel::turnHeadingBug(int step)
{
    // Written to the heading indicator first; shareHeadingBug() then finds it differing from
    // sharedBug_ and hands it to the other shown faces without waiting for the next push.
    headingIndicator_->setHeadingBug(static_cast<int16_t>(turnedDegrees(headingIndicator_->headingBug(), step)));
    shareHeadingBug();
}

void InstrumentPanel::turnAdfCard(int step)
{
    if (bearingFace_ == BearingFace::Adf)
        adfIndicator_->setHeading(static_cast<float>(turnedDegrees(roundToInt32(adfIndicator_->heading()), step)));
}

void InstrumentPanel::putInPlace(InstrumentGauge* shown, InstrumentGauge* hidden)
{
    // Filled while still hidden, so that the face does not appear with old values; the other is
    // hidden first, so that the two are not seen together.
    pushGauges();
    hidden->hide();
    shown->show();
}

InstrumentGauge* InstrumentPanel::courseGauge() const
{
    return courseFace_ == CourseFace::Hsi ? hsiIndicator_ : vorIndicator_;
}

InstrumentGauge* InstrumentPanel::bearingGauge() const
{
    return bearingFace_ == BearingFace::Rmi ? rmiIndicator_ : adfIndicator_;
}

void InstrumentPanel::setShownCourse(float course)
{
    if (courseFace_ == CourseFace::Hsi)
        hsiIndicator_->setCourse(course);
    else
        vorIndicator_->setHeading(course);
}

void InstrumentPanel::showRecalled(const PositionMemory& memory) { showFlown(memory.obsCourse, memory.switches); }

// The state has to hold the moment's values already: the handlers raised by the boxes and
// showPilotControls() read from it. Boxes that do not change raise no handler.
void InstrumentPanel::showFlown(float obsCourse, const InstrumentSwitches& switches)
{
    setShownCourse(obsCourse);
    adfOverlayCheck_->setChecked(switches.adfOverlay);
    vorOnCheck_->setChecked(switches.vorOn);
    dmeCheck_->setChecked(switches.dmeOn);
    adfOnCheck_->setChecked(switches.adfOn);
    showPilotControls();
}

void InstrumentPanel::showSavedSpeed() { showReadout(savedSpeedReadout_, knotsCaption(state_.savedSpeed)); }

void InstrumentPanel::showTurnRate() { showReadout(turnRateReadout_, rateCaption(state_.turnRateNumber)); }

void InstrumentPanel::showAirspeed() { showReadout(airspeedReadout_, knotsCaption(state_.airspeed)); }

void InstrumentPanel::turnClicked(TurnDirection direction)
{
    // The receiver sets the new turn rate during the emit; showing the readout first would give
    // the old one.
    emit turnChosen(direction);
    showTurnRate();
}

void InstrumentPanel::speedBarMoved()
{
    // The sign is turned back here: a bar at -120 reports 120 knots.
    emit airspeedChosen(static_cast<float>(-speedBar_->value()));
    showAirspeed();
}

void InstrumentPanel::saveSpeedClicked()
{
    emit speedSaved();
    showReadout(savedSpeedReadout_, knotsCaption(state_.airspeed));
}

void InstrumentPanel::recallSpeedClicked()
{
    emit savedSpeedRecalled();
    // Moving the bar also reports the speed through speedBarMoved(). When the bar is there already
    // that handler does not run, which is why the airspeed is shown again at the end.
    speedBar_->setValue(-state_.savedSpeed);
    showReadout(savedSpeedReadout_, knotsCaption(state_.airspeed));
    showAirspeed();
}

void InstrumentPanel::obsBarMoved()
{
    const auto course = static_cast<float>(obsBar_->value());
    emit obsCourseChosen(course);
    setShownCourse(course);
}

void InstrumentPanel::vorSwitched()
{
    // Switching on sets nothing here: the signal lets the receiver act, and the next push brings
    // flag and deviation. Switching off clears them at once, since pushes then pass them over.
    if (vorOnCheck_->isChecked()) {
        emit vorSwitchedOn();
        return;
    }
    courseGauge()->setInstrumentFlag(NavFlag::Off);
    courseGauge()->setVorDeviation(0);
}

void InstrumentPanel::dmeSwitched() { courseGauge()->setDmeOverlay(dmeCheck_->isChecked()); }

void InstrumentPanel::adfSwitched()
{
    if (adfOnCheck_->isChecked()) {
        bearingGauge()->setInstrumentFlag(NavFlag::On);
        return;
    }
    bearingGauge()->setInstrumentFlag(NavFlag::Off);
    bearingGauge()->setAdfBearing(0);
}

void InstrumentPanel::adfOverlaySwitched()
{
    // The bearing is not pushed while the overlay is off, so it is brought up to date before the
    // overlay appears.
    headingIndicator_->setAdfBearing(state_.relativeBearing);
    headingIndicator_->setAdfOverlay(adfOverlayCheck_->isChecked());
}

// Sets the heading indicator alone; the next pushGauges() passes the 0 on to the other shown
// faces.
void InstrumentPanel::headingBugResetClicked() { headingIndicator_->setHeadingBug(0); }

void InstrumentPanel::adfCardResetClicked()
{
    // The RMI's card follows the heading: only its bug goes back.
    if (bearingFace_ == BearingFace::Adf)
        adfIndicator_->setHeading(0);
    bearingGauge()->setHeadingBug(0);
}
