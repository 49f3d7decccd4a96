/*
 * Translates Qt key presses into the trainer's own key codes, the quit command and steps of the
 * instrument settings. The functions keep no state, and a press that means nothing gives 0, false
 * or an empty optional.
 */
#include "keyMapping.h"

#include <array>

namespace {

// KeypadModifier is left out, since it tells where a key sits and not that another key is held.
constexpr Qt::KeyboardModifiers heldModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool flightDigit(int digit) { return digit == 0 || digit == 2 || digit == 4 || digit == 5 || digit == 6 || digit == 8; }

struct InstrumentKey {
    int qtKey;
    InstrumentSetting setting;
    int direction;
};

constexpr std::array<InstrumentKey, 10> instrumentKeys{{
    {Qt::Key_C, InstrumentSetting::ObsCourse, -1},
    {Qt::Key_V, InstrumentSetting::ObsCourse, 1},
    {Qt::Key_B, InstrumentSetting::HeadingBug, -1},
    {Qt::Key_N, InstrumentSetting::HeadingBug, 1},
    {Qt::Key_A, InstrumentSetting::AdfCard, -1},
    {Qt::Key_S, InstrumentSetting::AdfCard, 1},
    {Qt::Key_W, InstrumentSetting::WindDirection, -1},
    {Qt::Key_E, InstrumentSetting::WindDirection, 1},
    {Qt::Key_K, InstrumentSetting::WindSpeed, -1},
    {Qt::Key_L, InstrumentSetting::WindSpeed, 1},
}};

constexpr int shiftedStep = 10;

} // namespace

uint16_t virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool nothingHeld = (modifiers & heldModifiers) == Qt::NoModifier;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
        // Keypad digits pass whatever is held; digits of the main row pass if they fly the
        // aircraft and nothing is held. So 7 gives 0 there, but numpad0 + 7 on the keypad.
        return keypad || (nothingHeld && flightDigit(digit)) ? static_cast<uint16_t>(vk::numpad0 + digit) : 0;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F10)
        return static_cast<uint16_t>(vk::f1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Left:
        return vk::left;
    case Qt::Key_Up:
        return vk::up;
    case Qt::Key_Right:
        return vk::right;
    case Qt::Key_Down:
        return vk::down;
    case Qt::Key_Pause:
        return vk::pause;
    case Qt::Key_P:
        return nothingHeld ? vk::p : 0;
    case Qt::Key_M:
        return nothingHeld ? vk::m : 0;
    case Qt::Key_I:
        return nothingHeld ? vk::i : 0;
    default:
        return 0;
    }
}

bool isQuitKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    return qtKey == Qt::Key_Q && (modifiers & heldModifiers) == Qt::ControlModifier;
}

std::optional<InstrumentStep> instrumentStepFor(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const auto held = modifiers & heldModifiers;
    // Shift must be alone: with Ctrl, Alt or Meta held, letters such as Ctrl+C are left for
    // others.
    if (held != Qt::NoModifier && held != Qt::ShiftModifier)
        return std::nullopt;
    const int size = held == Qt::ShiftModifier ? shiftedStep : 1;
    for (const InstrumentKey& key : instrumentKeys)
        if (key.qtKey == qtKey)
            return InstrumentStep{key.setting, key.direction * size};
    return std::nullopt;
}

// In C++ the remainder keeps the sign, so 360 is added and the remainder taken again: 0 with -10
// gives -10, then 350; 350 with 10 gives 0.
int turnedDegrees(int degrees, int step) { return ((degrees + step) % 360 + 360) % 360; }
