/*
 * Holds the help text for the keyboard and the mouse as two constant tables and hands them out as
 * spans. The tables live as long as the program, so callers may keep the spans and the text
 * pointers.
 */
#include "keyList.h"

#include <array>

namespace {

// The text is not derived from the key handling: a change in keyMapping.cpp, such as another step
// with Shift, has to be made here too. The count must match the rows, as a missing row would
// compile and leave null pointers at the end. The order matters to the wording: the Tab row speaks
// of "the keys above".
constexpr std::array<KeyHelp, 19> keys{{
    {"keypad 8 / keypad 2, or 8 / 2", "60 knots faster / slower"},
    {"keypad 0, or 0", "stop (speed 0)"},
    {"keypad 4 / keypad 6, or 4 / 6", "one rate-one step more to the left / right (3 degrees a second each)"},
    {"keypad 5, or 5", "fly straight"},
    {"arrow keys", "stop, then move the aircraft 20 world units forward, back, left or right"},
    {"F1 to F8", "recall a position memory"},
    {"F9 / F10", "random position / random position with wind"},
    {"P or Pause", "pause, and go on"},
    {"M", "show or hide the map"},
    {"I", "station ident on or off: the selected station's identifier in Morse every 10 seconds"},
    {"C / V", "OBS course one degree less / more; with Shift, ten"},
    {"B / N", "heading bug one degree less / more; with Shift, ten"},
    {"A / S", "ADF card one degree less / more; with Shift, ten"},
    {"W / E", "wind direction one degree less / more; with Shift, ten"},
    {"K / L", "wind speed one knot less / more; with Shift, ten"},
    {"Tab / Shift+Tab",
     "the next / previous control, which Space presses or ticks; the keys above work wherever "
     "the focus is, but in a text or number field"},
    {"Escape", "close a dialog"},
    {"Alt+F4", "close the window: the trainer, or the map"},
    {"Ctrl+Q", "close the trainer"},
}};

// The same rule for the count holds here: 8 rows, none left empty.
constexpr std::array<KeyHelp, 8> mouse{{
    {"left button on the heading indicator", "moves the heading bug"},
    {"left button on the VOR", "turns the course card (OBS)"},
    {"right button on the ADF", "turns the card"},
    {"left button on the wind indicator", "sets the wind direction"},
    {"any button, dragging the world view", "moves the aircraft over the ground"},
    {"wheel on the map", "zooms in and out about the pointer"},
    {"right or middle button, dragging the map", "moves the map"},
    {"left button, dragging the aircraft on the map", "carries the aircraft there"},
}};

} // namespace

std::span<const KeyHelp> keyList() { return keys; }
std::span<const KeyHelp> mouseList() { return mouse; }
