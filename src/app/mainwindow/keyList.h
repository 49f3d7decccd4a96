#pragma once

#include <span>

// One line of the list of what the keyboard and the mouse do.
struct KeyHelp {
    const char* keys;
    const char* action;
};

// Every key and mouse action, in the order the keys sheet and the README list them.
std::span<const KeyHelp> keyList();
std::span<const KeyHelp> mouseList();
