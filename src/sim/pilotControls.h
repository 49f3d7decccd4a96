#pragma once

#include <cstdint>

struct SimulationState;

// The pilot's controls: turn, speed, the arrow keys' nudges, the OBS course and the kept speed. Speeds are whole
// knots in 0..maxAirspeed, as the speed bar holds them.

inline constexpr int maxTurnRateNumber = 60;
inline constexpr float maxAirspeed = 600; // knots

enum class TurnDirection : int8_t { Left = -1, Straight = 0, Right = 1 };

// One rate-one step more to the left or right, up to maxTurnRateNumber steps; Straight stops the turn.
void stepTurnRate(SimulationState& state, TurnDirection direction);
// -60..60: the turn rate follows.
void setTurnRateNumber(SimulationState& state, int number);

// The speed in nautical miles per second follows the airspeed.
void applyAirspeed(SimulationState& state);
// The speed bar's handler: the bar's knots become the airspeed.
void setAirspeed(SimulationState& state, float knots);
// Keypad 8 and 2: 60 knots faster or slower, held to the speed bar's range.
void speedUp(SimulationState& state);
void slowDown(SimulationState& state);
// Keypad 0: speed and joystick throttle to 0; a turn goes on.
void cutSpeed(SimulationState& state);
// Speed 0 and no turn.
void stopAircraft(SimulationState& state);

// The arrow keys stop the aircraft and move it a fixed distance along or across its heading.
enum class Nudge : uint8_t { Forward, Back, Left, Right };
void nudgeAircraft(SimulationState& state, Nudge nudge);

// The OBS course, from its bar or from the card the mouse turned: the VOR's or the HSI's course
// pointer.
void setObsCourse(SimulationState& state, float degrees);

// "save" keeps the airspeed; "recall" brings the kept speed back.
void saveSpeed(SimulationState& state);
void recallSavedSpeed(SimulationState& state);
