#pragma once

#include <cstdint>
#include <functional>

// Stick counts 0..511 with 256 at rest; y grows as the stick is pulled back. Each button reads
// true only while it alone of the two is pressed.
struct JoystickReading {
    uint16_t x = 0;
    uint16_t y = 0;
    bool button1 = false;
    bool button2 = false;
    // Which plugging-in of a stick the reading comes from: 0 while none is open, a new number for
    // each stick opened.
    uint32_t connection = 0;

    bool operator==(const JoystickReading&) const = default;
};

// Never blocks; replaceable so that tests script the stick.
using JoystickReader = std::function<JoystickReading()>;
// Whether a stick can be read at all: false without the SDL library or without a device.
using JoystickPresence = std::function<bool()>;

inline constexpr uint16_t centredCounts = 256;

// An axis value of -32768..32767 as counts 0..511.
constexpr uint16_t axisCounts(int16_t axis) { return static_cast<uint16_t>((int32_t{axis} + 32768) / 128); }

// Pressing both buttons gives neither.
constexpr JoystickReading stickReading(int16_t axisX, int16_t axisY, bool firstDown, bool secondDown)
{
    return {axisCounts(axisX), axisCounts(axisY), firstDown && !secondDown, secondDown && !firstDown};
}
