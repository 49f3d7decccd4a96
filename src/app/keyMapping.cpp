/*
 * Turns a Qt key into the trainer's key code, or 0 for a key it does not know.
 */
#include "keyMapping.h"

uint16_t virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Only keypad digits count: keypad 7 gives numpad0 + 7, the 7 above the letters gives 0.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return modifiers.testFlag(Qt::KeypadModifier) ? static_cast<uint16_t>(vk::numpad0 + (qtKey - Qt::Key_0)) : 0;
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
    default:
        return 0;
    }
}
