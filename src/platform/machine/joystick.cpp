/*
 * Reads a joystick by draining SDL's event queue before each answer, so that plugging in and
 * pulling out take effect at the next read. The free functions share one static SdlJoystick, whose
 * Session is made on first use and owns both the SDL subsystem and the open stick. If the library
 * or the subsystem is missing, the session stays unstarted and gives the idle reading.
 */
#include "joystick.h"

#include "sdlLibrary.h"

struct SdlJoystick::Session {
    const SdlLibrary* sdl = sdlLibrary();
    bool started = false;
    sdl::Joystick* stick = nullptr;
    JoystickReading idle{}; // what is read while no stick is open

    Session()
    {
        if (sdl == nullptr)
            return;
        started = startSdlSubsystem(*sdl, sdl::initJoystick);
    }

    ~Session()
    {
        // The stick is closed while its subsystem still runs. A stick can only be open if sdl was
        // found.
        if (stick != nullptr)
            sdl->JoystickClose(stick);
        if (started)
            stopSdlSubsystem(*sdl, sdl::initJoystick);
    }

    // Never lowered, so a reader can tell a new stick from the last: the first opened reads as
    // connection 1, the next as 2.
    uint32_t connections = 0; // sticks opened so far

    void open(int deviceIndex)
    {
        stick = sdl->JoystickOpen(deviceIndex);
        if (stick != nullptr)
            ++connections;
    }

    void closeAndTakeNext()
    {
        sdl->JoystickClose(stick);
        stick = nullptr;
        // A stick pulled out mid-flight must not leave the aircraft turning or speeding up.
        idle = {centredCounts, centredCounts};
        // Sticks added while another was open were passed over in handle(), so one may already be
        // there with no further event to announce it.
        if (sdl->NumJoysticks() > 0)
            open(0);
    }

    void handle(const sdl::Event& event)
    {
        // The same field has two meanings: a device index on adding, which JoystickOpen takes, and
        // an instance id on removal, which must match the open stick's.
        if (event.type == sdl::joyDeviceAdded && stick == nullptr)
            open(event.jdevice.which);
        else if (event.type == sdl::joyDeviceRemoved && stick != nullptr
                 && event.jdevice.which == sdl->JoystickInstanceID(stick))
            closeAndTakeNext();
    }

    void takeNews()
    {
        sdl::Event event;
        while (sdl->PollEvent(&event) != 0)
            handle(event);
    }

    bool connected()
    {
        if (!started)
            return false;
        takeNews();
        return stick != nullptr;
    }

    JoystickReading read()
    {
        if (!started)
            return idle;
        takeNews();
        if (stick == nullptr)
            return idle;
        JoystickReading reading
            = stickReading(sdl->JoystickGetAxis(stick, 0), sdl->JoystickGetAxis(stick, 1),
                           sdl->JoystickGetButton(stick, 0) != 0, sdl->JoystickGetButton(stick, 1) != 0);
        reading.connection = connections;
        return reading;
    }
};

SdlJoystick::SdlJoystick() = default;
SdlJoystick::~SdlJoystick() = default;

SdlJoystick::Session& SdlJoystick::session()
{
    if (!session_)
        session_ = std::make_unique<Session>();
    return *session_;
}

JoystickReading SdlJoystick::read() { return session().read(); }

bool SdlJoystick::connected() { return session().connected(); }

namespace {

SdlJoystick& theStick()
{
    static SdlJoystick stick;
    return stick;
}

} // namespace

JoystickReading readSdlJoystick() { return theStick().read(); }

bool sdlJoystickConnected() { return theStick().connected(); }
