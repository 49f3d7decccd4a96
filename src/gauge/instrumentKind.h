#pragma once

#include <cstdint>

#include "navFlag.h"

// The kind of face an instrument draws: the five of the trainer's first panel, then the horizontal
// situation indicator and the radio magnetic indicator.
enum class InstrumentKind : uint8_t { HeadingIndicator, Adf, Vor, Wind, Test, Hsi, Rmi };
