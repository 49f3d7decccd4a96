// The pilot's controls and readouts: turn buttons, speed bar, key table and clock.
#include <QString>
#include <cstdlib>

#include "mainWindow.h"
#include "keyMapping.h"
#include "readouts.h"
#include "angles.h"
#include "wholeNumbers.h"

namespace {
constexpr int maxTurnRateNumber = 60;
constexpr float speedKeyStep = 60;  // knots per keypad press
constexpr float arrowKeyStep = 20;  // world units per arrow press
} // namespace

// Only the sign of direction counts: one step down or up, or back to zero. At 60 a step up leaves
// 60, and at -60 a step down leaves -60.
void MainWindow::stepTurnRate(int direction)
{
    int number = state.turnRateNumber;
    if (direction < 0 && number > -maxTurnRateNumber)
        --number;
    else if (direction == 0)
        number = 0;
    else if (direction > 0 && number < maxTurnRateNumber)
        ++number;
    setTurnRateNumber(number);
}

void MainWindow::setTurnRateNumber(int number)
{
    // The number is stored in eight bits, so callers must stay within -128 to 127; stepTurnRate
    // keeps to 60 either way. A number of -2 gives a turn rate of -6.
    state.turnRateNumber = static_cast<int8_t>(number);
    state.turnRate = 3.0f * state.turnRateNumber;
    ratePanel->setText(rateCaption(state.turnRateNumber));
}

void MainWindow::applyAirspeed()
{
    // Knots to nautical miles per second: 180 knots become 0.05. This is derived from airspeed, so
    // a change of airspeed must be followed by this call or the two drift apart.
    state.airspeedNmPerSec = state.airspeed / 3600;
    ktsPanel->setText(knotsCaption(state.airspeed));
}

void MainWindow::ScrollBar1Change()
{
    // The bar holds the speed negated: a value of -240 means 240 knots. Code that sets the bar
    // negates likewise.
    state.airspeed = static_cast<float>(-ScrollBar1->value());
    applyAirspeed();
}

void MainWindow::stopAircraft()
{
    state.airspeed = 0;
    ScrollBar1->setValue(-roundToInt32(state.airspeed));
    // Called directly because a bar already at 0 sends no change signal, and the derived speed and
    // the caption would then not be refreshed.
    applyAirspeed();
    stepTurnRate(0);
}

void MainWindow::SpeedButton1Click()
{
    stepTurnRate(-1);
}

void MainWindow::SpeedButton2Click()
{
    stepTurnRate(+1);
}

void MainWindow::SpeedButton5Click()
{
    stepTurnRate(0);
}

void MainWindow::handleSimulatorKey(uint16_t key)
{
    // Along the whole-degree heading h: direction h + 90 is forward, h itself is to the left
    // (+X is west, +Y north); sign -1 goes the opposite way.
    const auto moveAircraft = [this](float fromHeading, float sign) {
        // With heading 90 and the up key, direction is 180: the cosine is -1, so X falls by 20,
        // which is east, and Y stays. A heading of 89.6 moves the same way, being rounded first.
        const float direction = static_cast<float>(roundToInt32(state.heading)) + fromHeading;
        state.aircraftX += sign * (cosDeg(direction) * arrowKeyStep);
        state.aircraftY += sign * (sinDeg(direction) * arrowKeyStep);
    };
    switch (key) {
    case vk::numpad0:
        state.airspeed = 0;
        state.joyThrottle = 0;
        state.airspeedNmPerSec = 0;
        ScrollBar1->setValue(0);
        break;
    case vk::numpad0 + 8:
        if (state.airspeed < 600) {
            state.airspeed += speedKeyStep;
            ScrollBar1->setValue(-roundToInt32(state.airspeed));
            applyAirspeed();
        }
        break;
    case vk::numpad0 + 2:
        if (state.airspeed > 0) {
            state.airspeed -= speedKeyStep;
            ScrollBar1->setValue(-roundToInt32(state.airspeed));
            applyAirspeed();
        }
        break;
    case vk::numpad0 + 4:
        stepTurnRate(-1);
        break;
    case vk::numpad0 + 6:
        stepTurnRate(+1);
        break;
    case vk::numpad0 + 5:
        stepTurnRate(0);
        break;
    case vk::up:
        // Each arrow first takes speed and turn rate to zero, so the shift applies to a standing
        // aircraft; the heading is kept.
        stopAircraft();
        moveAircraft(90, +1);
        break;
    case vk::down:
        stopAircraft();
        moveAircraft(90, -1);
        break;
    case vk::left:
        stopAircraft();
        moveAircraft(0, +1);
        break;
    case vk::right:
        stopAircraft();
        moveAircraft(0, -1);
        break;
    case vk::f9:
        Random1Click();
        break;
    case vk::f10:
        RandomwithWind1Click();
        break;
    default:
        // The function keys' codes are consecutive, so the difference gives the memory's number:
        // F1 recalls 1 and F8 recalls 8.
        if (key >= vk::f1 && key <= vk::f8)
            recallPosition(key - vk::f1 + 1);
        break;
    }
}

void MainWindow::FormKeyDown(uint16_t key, Qt::KeyboardModifiers shift)
{
    handleSimulatorKey(key);
    // Other modifier bits, such as the keypad's, are masked out. Alt must be the only one of these
    // three held, so Ctrl+Alt+F4 does not close the window.
    const auto held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::AltModifier && key == vk::f4)
        close();
}

void MainWindow::updateClockPanel()
{
    // Fractions are cut off, so 59.9 still shows second 59, and the caption is written only when
    // the whole second changes.
    const int32_t second = truncateToInt32(time.clockSeconds);
    if (second == time.lastClockSecond)
        return;
    time.lastClockSecond = second;
    clkPnl->setText(clockCaption(second));
}
