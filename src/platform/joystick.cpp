#include "platform/joystick.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

struct SdlJoystick::Session {
    bool started = false;
    SDL_Joystick* stick = nullptr;
    JoystickReading idle{}; // what is read while no stick is open

    Session()
    {
        // Left to itself SDL would catch Ctrl-C and the window would never hear of it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        started = SDL_Init(SDL_INIT_JOYSTICK) == 0;
    }

    ~Session()
    {
        if (stick != nullptr)
            SDL_JoystickClose(stick);
        if (started)
            SDL_Quit();
    }

    void open(int deviceIndex) { stick = SDL_JoystickOpen(deviceIndex); }

    void closeAndTakeNext()
    {
        SDL_JoystickClose(stick);
        stick = nullptr;
        // A stick pulled out mid-flight must not leave the aircraft turning or speeding up.
        idle = {centredCounts, centredCounts};
        if (SDL_NumJoysticks() > 0)
            open(0);
    }

    void handle(const SDL_Event& event)
    {
        if (event.type == SDL_JOYDEVICEADDED && stick == nullptr)
            open(event.jdevice.which);
        else if (event.type == SDL_JOYDEVICEREMOVED && stick != nullptr
                 && event.jdevice.which == SDL_JoystickInstanceID(stick))
            closeAndTakeNext();
    }

    JoystickReading read()
    {
        if (!started)
            return idle;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            handle(event);
        if (stick == nullptr)
            return idle;
        return stickReading(SDL_JoystickGetAxis(stick, 0), SDL_JoystickGetAxis(stick, 1),
                            SDL_JoystickGetButton(stick, 0) != 0, SDL_JoystickGetButton(stick, 1) != 0);
    }
};

SdlJoystick::SdlJoystick() = default;
SdlJoystick::~SdlJoystick() = default;

JoystickReading SdlJoystick::read()
{
    if (!session_)
        session_ = std::make_unique<Session>();
    return session_->read();
}

JoystickReading readSdlJoystick()
{
    static SdlJoystick reader;
    return reader.read();
}
