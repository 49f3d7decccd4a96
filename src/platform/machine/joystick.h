#pragma once

#include <memory>

#include "joystickReading.h"

// The first joystick that SDL reports, followed through plugging in and pulling out. SDL starts on
// the first read and stops with the object. SDL's event queue is shared by the whole process, so
// only one of these may exist at a time.
class SdlJoystick {
public:
    SdlJoystick();
    ~SdlJoystick();
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    // x = y = 0 and no button until a stick has been open; centred once the open stick is gone;
    // connection 0 while none is open.
    JoystickReading read();
    // A stick is open, after taking the news of sticks plugged in or pulled out.
    bool connected();

private:
    struct Session;
    Session& session();
    std::unique_ptr<Session> session_;
};

// The program's one stick.
JoystickReading readSdlJoystick();
bool sdlJoystickConnected();
