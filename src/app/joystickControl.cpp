// Flying with the joystick: rate-one turns, throttle or OBS fore and aft, button 1 for the omni line.
#include <algorithm>
#include <cstdlib>

#include "mainWindow.h"
#include "wholeNumbers.h"

namespace {
constexpr int32_t turnDeadZone = 50;    // counts; a whole quotient by it that is not zero turns
constexpr int32_t foreAftDeadZone = 30; // counts; beyond it the throttle or the OBS moves
constexpr int joystickStepSize = 10;    // knots or degrees per tick
constexpr int fastestThrottle = -600;   // speed-bar units
} // namespace

void MainWindow::joyChkClick()
{
    if (!joyChk->isChecked())
        return;
    const JoystickReading stick = services.readJoystick();
    state.joyCentreX = stick.x;
    state.joyCentreY = stick.y;
    state.joyThrottle = static_cast<int16_t>(-truncateToInt32(state.airspeed));
}

void MainWindow::joystickStep()
{
    const JoystickReading stick = services.readJoystick();

    const int32_t xd = int32_t{stick.x} - int32_t{state.joyCentreX};
    setTurnRateNumber(xd / turnDeadZone == 0 ? 0 : (xd > 0 ? 1 : -1));

    // Stick forward (y below the centre) is faster, or a smaller OBS course.
    const int32_t yd = int32_t{state.joyCentreY} - int32_t{stick.y};
    const int step = yd > 0 ? -joystickStepSize : joystickStepSize;
    const bool pushed = std::abs(yd) > foreAftDeadZone;
    if (stick.button2) {
        if (pushed)
            obsScroll->setValue(obsScroll->value() + step);
    } else {
        const int throttle = pushed ? state.joyThrottle + step : state.joyThrottle;
        state.joyThrottle = static_cast<int16_t>(std::clamp(throttle, fastestThrottle, 0));
    }

    if (!stick.button1)
        time.joyButtonLatch = false;
    else if (!time.joyButtonLatch) {
        omniChk->setChecked(!omniChk->isChecked());
        time.joyButtonLatch = true;
    }

    ScrollBar1->setValue(state.joyThrottle);
}
