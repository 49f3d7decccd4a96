#pragma once

#include <cstdint>

#include "navFlag.h"

// The kind of face an instrument draws.
enum class InstrumentKind : uint8_t { HeadingIndicator, Adf, Vor, Wind, Test };
