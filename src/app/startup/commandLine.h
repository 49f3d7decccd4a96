#pragma once

#include <optional>

// --help and --version print and end the program, without a window or a display; any other
// argument is an error of one line. Returns the exit status when the program is to end, nothing
// when it is to start the trainer (no arguments).
std::optional<int> handleCommandLine(int argc, char** argv);
