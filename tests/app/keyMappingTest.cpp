/*
 * Checks two key functions, one turning a Qt key with its modifiers into a code of the trainer's
 * key table and the other recognising the quit key. Both are called directly, so no window is
 * needed.
 */
#include <gtest/gtest.h>

#include "keyMapping.h"

TEST(KeyMapping, QtKeysToTheKeyTable)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        uint16_t code;
    };
    // A code of 0 means that the key is not in the table. Digits count up from 0x60, so 8 gives
    // 0x68, and function keys from 0x70, so F4 gives 0x73. Ctrl or Alt takes a main-keyboard digit
    // out of the table, but Alt leaves F4 in it.
    const Case cases[] = {
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier, 0x60},
        {"keypad 8", Qt::Key_8, Qt::KeypadModifier, 0x68},
        {"keypad 9", Qt::Key_9, Qt::KeypadModifier, 0x69},
        {"main-keyboard 8 flies as keypad 8", Qt::Key_8, Qt::NoModifier, 0x68},
        {"main-keyboard 0", Qt::Key_0, Qt::NoModifier, 0x60},
        {"main-keyboard 5", Qt::Key_5, Qt::NoModifier, 0x65},
        {"main-keyboard 1 is not a flight key", Qt::Key_1, Qt::NoModifier, 0},
        {"main-keyboard 8 with Ctrl", Qt::Key_8, Qt::ControlModifier, 0},
        {"main-keyboard 6 with Alt", Qt::Key_6, Qt::AltModifier, 0},
        {"keypad 6 with Shift", Qt::Key_6, Qt::KeypadModifier | Qt::ShiftModifier, 0x66},
        {"keypad arrow with Num Lock off", Qt::Key_Left, Qt::KeypadModifier, 0x25},
        {"up", Qt::Key_Up, Qt::NoModifier, 0x26},
        {"right", Qt::Key_Right, Qt::NoModifier, 0x27},
        {"down", Qt::Key_Down, Qt::NoModifier, 0x28},
        {"F1", Qt::Key_F1, Qt::NoModifier, 0x70},
        {"F4 with Alt", Qt::Key_F4, Qt::AltModifier, 0x73},
        {"F10", Qt::Key_F10, Qt::NoModifier, 0x79},
        {"F11 is not in the table", Qt::Key_F11, Qt::NoModifier, 0},
        {"a letter", Qt::Key_A, Qt::NoModifier, 0},
        {"P pauses", Qt::Key_P, Qt::NoModifier, 0x50},
        {"Ctrl+P does not", Qt::Key_P, Qt::ControlModifier, 0},
        {"the Pause key", Qt::Key_Pause, Qt::NoModifier, 0x13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFor(c.key, c.modifiers), c.code) << c.name;
}

TEST(KeyMapping, CtrlQAloneQuits)
{
    EXPECT_TRUE(isQuitKey(Qt::Key_Q, Qt::ControlModifier));
    EXPECT_FALSE(isQuitKey(Qt::Key_Q, Qt::NoModifier));
    // The modifiers must match exactly, so an added Shift is enough to refuse the key.
    EXPECT_FALSE(isQuitKey(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(isQuitKey(Qt::Key_W, Qt::ControlModifier));
}
