#include "joystickControl.h"

#include <algorithm>
#include <cstdlib>

#include "pilotControls.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "wholeNumbers.h"

namespace {
constexpr int32_t turnDeadZone = 50;    // counts; a whole quotient by it that is not zero turns
constexpr int32_t foreAftDeadZone = 30; // counts; beyond it the throttle or the OBS moves
constexpr int joystickStepSize = 10;    // knots or degrees per tick
constexpr int fastestThrottle = -600;   // speed-bar units
constexpr int lastObsDegree = 359;      // the OBS bar's range is 0..359
} // namespace

void centreJoystick(SimulationState& state, const JoystickReading& stick)
{
    state.joyCentreX = stick.x;
    state.joyCentreY = stick.y;
    state.joyConnection = stick.connection;
    state.joyThrottle = static_cast<int16_t>(-truncateToInt32(state.airspeed));
}

JoystickStepResult joystickStep(SimulationState& state, TimeKeeping& time, const JoystickReading& stick)
{
    // A stick that arrives or leaves mid-flight starts where it rests, so the aircraft flies on as
    // it was until the stick moves.
    if (stick.connection != state.joyConnection)
        centreJoystick(state, stick);

    const int32_t xd = int32_t{stick.x} - int32_t{state.joyCentreX};
    setTurnRateNumber(state, xd / turnDeadZone == 0 ? 0 : (xd > 0 ? 1 : -1));

    // Stick forward (y below the centre) is faster, or a smaller OBS course.
    const int32_t yd = int32_t{state.joyCentreY} - int32_t{stick.y};
    const int step = yd > 0 ? -joystickStepSize : joystickStepSize;
    const bool pushed = std::abs(yd) > foreAftDeadZone;
    if (stick.button2) {
        if (pushed)
            state.obsCourse = static_cast<float>(std::clamp(roundToInt32(state.obsCourse) + step, 0, lastObsDegree));
    } else {
        const int throttle = pushed ? state.joyThrottle + step : state.joyThrottle;
        state.joyThrottle = static_cast<int16_t>(std::clamp(throttle, fastestThrottle, 0));
    }

    JoystickStepResult result;
    if (!stick.button1) {
        time.joyButtonLatch = false;
    } else if (!time.joyButtonLatch) {
        result.omniDisplayToggled = true;
        time.joyButtonLatch = true;
    }

    // The throttle sets the speed bar, which holds whole knots.
    if (-state.joyThrottle != roundToInt32(state.airspeed))
        setAirspeed(state, static_cast<float>(-state.joyThrottle));
    return result;
}
