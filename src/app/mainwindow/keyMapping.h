#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

// Virtual-key codes of the trainer's key table.
namespace vk {
inline constexpr uint16_t pause = 0x13;
inline constexpr uint16_t left = 0x25;
inline constexpr uint16_t up = 0x26;
inline constexpr uint16_t right = 0x27;
inline constexpr uint16_t down = 0x28;
inline constexpr uint16_t i = 0x49;
inline constexpr uint16_t m = 0x4D;
inline constexpr uint16_t p = 0x50;
inline constexpr uint16_t numpad0 = 0x60;
inline constexpr uint16_t f1 = 0x70;
inline constexpr uint16_t f4 = 0x73;
inline constexpr uint16_t f8 = 0x77;
inline constexpr uint16_t f9 = 0x78;
inline constexpr uint16_t f10 = 0x79;
} // namespace vk

// The virtual-key code of a Qt key, or 0 for a key the table does not know. Keypad digits (Num Lock
// on) give 0x60..0x69; the main keyboard's 0, 2, 4, 5, 6 and 8 with no modifier held give the
// keypad's codes too, so a keyboard without a keypad flies alike; keypad arrows (Num Lock off) give
// the arrow codes; P with no modifier and the Pause key give the pause, M with no modifier the map,
// I with no modifier the station ident.
uint16_t virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Ctrl+Q: closes the window, and never reaches the key table.
bool isQuitKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The instrument settings a key turns, each through the operation its bar or the mouse uses.
enum class InstrumentSetting : uint8_t { ObsCourse, HeadingBug, AdfCard, WindDirection, WindSpeed };

struct InstrumentStep {
    InstrumentSetting setting;
    int amount; // degrees or knots, negative for less
};

// C / V the OBS course, B / N the heading bug, A / S the ADF card, W / E the wind direction, K / L
// the wind speed: one less / more a press with no modifier held, ten with Shift alone; none with
// Ctrl, Alt or Meta held, which are the menus' and the window's.
std::optional<InstrumentStep> instrumentStepFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Whole degrees turned by a step, round through 360 to 0 and back.
int turnedDegrees(int degrees, int step);
