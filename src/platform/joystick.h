#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Stick counts 0..511 with 256 at rest; y grows as the stick is pulled back. Each button reads
// true only while it alone of the two is pressed.
struct JoystickReading {
    uint16_t x = 0;
    uint16_t y = 0;
    bool button1 = false;
    bool button2 = false;

    bool operator==(const JoystickReading&) const = default;
};

// Never blocks; replaceable so that tests script the stick.
using JoystickReader = std::function<JoystickReading()>;

inline constexpr uint16_t centredCounts = 256;

// An axis value of -32768..32767 as counts 0..511.
constexpr uint16_t axisCounts(int16_t axis)
{
    return static_cast<uint16_t>((int32_t{axis} + 32768) / 128);
}

// Pressing both buttons gives neither, as the old switch byte did.
constexpr JoystickReading stickReading(int16_t axisX, int16_t axisY, bool firstDown, bool secondDown)
{
    return {axisCounts(axisX), axisCounts(axisY), firstDown && !secondDown, secondDown && !firstDown};
}

// The first joystick that SDL reports, followed through plugging in and pulling out. SDL starts on
// the first read and stops with the object. SDL's event queue is shared by the whole process, so
// only one of these may exist at a time.
class SdlJoystick {
public:
    SdlJoystick();
    ~SdlJoystick();
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    // x = y = 0 and no button until a stick has been open; centred once the open stick is gone.
    JoystickReading read();

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

// The program's one reader.
JoystickReading readSdlJoystick();
