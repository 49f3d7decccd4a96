#pragma once

#include <cstdint>

// The flag of a radio instrument: Off "OFF", On nothing, To "TO", From "FRM", Nav "NAV" (no usable
// signal). The VOR receiver's result is one of To, From and Nav.
enum class NavFlag : uint8_t { Off, On, To, From, Nav };
