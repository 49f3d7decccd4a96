#pragma once

#include "joystickReading.h"

struct SimulationState;
struct TimeKeeping;

// Ticking the "joystick" box, or a stick plugged in or pulled out while it is ticked: the stick's
// reading becomes its centre and the throttle takes the airspeed.
void centreJoystick(SimulationState& state, const JoystickReading& stick);

struct JoystickStepResult {
    bool omniDisplayToggled = false; // button 1 went down: the "omni display" switch flips
};

// Flying with the stick, once a tick while the box is ticked: rate-one turns sideways; fore and aft
// the throttle, or with button 2 the OBS course, in steps of ten.
JoystickStepResult joystickStep(SimulationState& state, TimeKeeping& time, const JoystickReading& stick);
