/*
 * Builds a fixed column of switches, bars and readouts and keeps them in step with a simulation it
 * can read but not change. A choice travels out as a signal, and whoever receives it alters the
 * state that the show methods then read back. Moving a wind bar from code counts as a choice too,
 * since valueChanged of both bars runs windBarMoved. The clock and the notice depend on repeated
 * calls to showClock and hideOldNotice, as no timer runs here.
 */
#include "rightColumn.h"

#include <QFrame>

#include "instrumentDesigns.h"
#include "keyMapping.h"
#include "readouts.h"
#include "segmentLists.h"
#include "wholeNumbers.h"
#include "windowControls.h"

namespace {

constexpr uint32_t noticeMilliseconds = 4000;

} // namespace

// The widgets get their first values before the connections below are made, so building the column
// reports no choice. The simulation and its state are held by reference and must outlive the
// column.
RightColumn::RightColumn(const Simulation& simulation, const MachineServices& services, QWidget* parent)
    : QWidget(parent)
    , simulation_(simulation)
    , state_(simulation.state())
    , readJoystick_(services.readJoystick)
    , joystickConnected_(services.joystickConnected)
    , milliseconds_(services.milliseconds)
{
    setObjectName("rightColumn");
    setAccessibleName("Switches, wind and clock");
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(10, 3, 126, 220);

    joystickCheck_ = makeCheck(this, "joystickCheck", "joystick", {15, 6, 110, 17}, false);
    tiltCheck_ = makeCheck(this, "tiltCheck", "&tilt over station", {15, 22, 110, 17}, true);
    gridCheck_ = makeCheck(this, "gridCheck", "grid", {15, 38, 110, 17}, true);
    omniCheck_ = makeCheck(this, "omniCheck", "omni display", {15, 55, 110, 17}, false);
    roseCheck_ = makeCheck(this, "roseCheck", "compass rose", {15, 71, 110, 17}, false);
    trackCheck_ = makeCheck(this, "trackCheck", "track", {15, 87, 110, 17}, false);
    clearTrackButton_ = makeButton(this, "clearTrackButton", "clear", {82, 87, 49, 18});
    windDisplayCheck_ = makeCheck(this, "windDisplayCheck", "display wind", {15, 103, 110, 17}, true);
    windIndicator_ = makeGauge(this, "windIndicator", windIndicatorDesign());
    windIndicator_->setAccessibleName("Wind");
    windSpeedBar_ = makeBar(this, "windSpeedBar", Qt::Vertical, {116, 123, 14, 70}, -100, 0, 0, 10, 1);
    windDirectionBar_ = makeBar(this, "windDirectionBar", Qt::Horizontal, {16, 178, 100, 15}, 0, 359, 0, 10, 1);
    clockReadout_ = makeReadout(this, "clockReadout", {15, 198, 61, 20}, "00:00:00", "Clock");
    clockResetButton_ = makeButton(this, "clockResetButton", "reset", {82, 199, 49, 18});
    clearTrackButton_->setAccessibleName("Clear track");
    windSpeedBar_->setAccessibleName("Wind speed");
    windDirectionBar_->setAccessibleName("Wind direction");
    clockResetButton_->setAccessibleName("Reset clock");
    notice_ = makeReadout(this, "notice", {12, 4, 122, 21}, {}, "Notice");
    notice_->setAutoFillBackground(true);
    QPalette noticeColours = notice_->palette();
    noticeColours.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    notice_->setPalette(noticeColours);
    notice_->hide();

    const auto showList = [this](QCheckBox* box, int list) {
        connect(box, &QCheckBox::toggled, this, [this, list](bool on) { emit listSwitched(list, on); });
    };
    connect(joystickCheck_, &QCheckBox::toggled, this, &RightColumn::joystickSwitched);
    connect(tiltCheck_, &QCheckBox::toggled, this, &RightColumn::tiltOverStationSwitched);
    showList(gridCheck_, gridList);
    showList(omniCheck_, omniDisplayList);
    showList(roseCheck_, compassRoseList);
    connect(clockResetButton_, &QPushButton::clicked, this, &RightColumn::clockResetClicked);
    connect(trackCheck_, &QCheckBox::toggled, this, &RightColumn::trackSwitched);
    connect(clearTrackButton_, &QPushButton::clicked, this, &RightColumn::clearTrackClicked);
    connect(windDisplayCheck_, &QCheckBox::toggled, this, [this](bool on) { windIndicator_->setWindOverlay(on); });
    connect(windSpeedBar_, &QScrollBar::valueChanged, this, &RightColumn::windBarMoved);
    connect(windDirectionBar_, &QScrollBar::valueChanged, this, &RightColumn::windBarMoved);
}

bool RightColumn::joystickOn() const { return joystickCheck_->isChecked(); }

// setChecked emits toggled, so listSwitched goes out as after a click.
void RightColumn::toggleOmniDisplay() { omniCheck_->setChecked(!omniCheck_->isChecked()); }

void RightColumn::showClock()
{
    if (state_.paused) {
        showReadout(clockReadout_, "paused");
        // With no second remembered, the comparison below fails on the first call after the pause,
        // and the time replaces "paused" even if the second is the same as before.
        shownClockSecond_.reset();
        return;
    }
    const int32_t second = truncateToInt32(simulation_.time().clockSeconds);
    if (second == shownClockSecond_)
        return;
    shownClockSecond_ = second;
    showReadout(clockReadout_, clockCaption(second));
}

void RightColumn::showNotice(const QString& text)
{
    showReadout(notice_, text);
    notice_->show();
    notice_->raise();
    noticeShownAt_ = milliseconds_();
}

void RightColumn::hideOldNotice(uint32_t nowMilliseconds)
{
    // Unsigned subtraction stays right when the counter wraps: shown at 4294967000 and asked at
    // 3704, the difference is 4000 and the notice goes.
    if (noticeShownAt_ && nowMilliseconds - *noticeShownAt_ >= noticeMilliseconds) {
        notice_->hide();
        noticeShownAt_.reset();
    }
}

void RightColumn::showWind()
{
    windIndicator_->setHeading(state_.windDirection);
    windIndicator_->setWindSpeed(static_cast<int16_t>(roundToInt32(state_.windSpeed)));
}

float RightColumn::windCard() const { return windIndicator_->heading(); }

void RightColumn::showWindDirection() { windDirectionBar_->setValue(roundToInt32(state_.windDirection)); }

void RightColumn::showRecalledWind(const PositionMemory& memory)
{
    showFlownWind(memory.windDirection, memory.windSpeed);
}

// The gauge is set by itself first, because a bar that already stands at its value emits nothing.
// Going from 90 degrees at 10 knots to 270 at 25, the direction bar first sends 10 knots at 270,
// then the speed bar sends 25 at 270.
void RightColumn::showFlownWind(int16_t direction, int16_t speed)
{
    showWind();
    windDirectionBar_->setValue(direction);
    windSpeedBar_->setValue(-speed);
}

void RightColumn::turnWindDirection(int step)
{
    windDirectionBar_->setValue(turnedDegrees(windDirectionBar_->value(), step));
}

// Subtracting raises the speed: from position -20, 5 knots more gives -25. At -98 the same step is
// held at -100 by the bar.
void RightColumn::changeWindSpeed(int knots) { windSpeedBar_->setValue(windSpeedBar_->value() - knots); }

// Ticking the box with no stick to read unticks it again and says so.
void RightColumn::joystickSwitched()
{
    if (!joystickCheck_->isChecked())
        return;
    if (!joystickConnected_()) {
        // This runs the slot again through toggled; the box is then clear, so the inner call
        // returns at the first test.
        joystickCheck_->setChecked(false);
        showNotice("no joystick found");
        return;
    }
    emit joystickSwitchedOn(readJoystick_());
}

void RightColumn::windBarMoved()
{
    // The signal goes first because showWind reads the state, which the receiver must have changed
    // by the time emit returns; a queued connection would show the old wind.
    emit windChosen(static_cast<int16_t>(-windSpeedBar_->value()), static_cast<int16_t>(windDirectionBar_->value()));
    showWind();
}

void RightColumn::clearTrackClicked()
{
    // Receivers hear of the clearing before the switch goes off; trackSwitched(false) follows if
    // the box was ticked.
    emit trackCleared();
    trackCheck_->setChecked(false);
}
