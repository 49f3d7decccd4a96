#pragma once

#include <cstdint>

// The part of SDL 2's binary interface the joystick uses, declared here so that the trainer builds
// without SDL's headers; SDL 2 keeps it unchanged across its releases. The joystick test checks it
// against SDL's own headers.
namespace sdl {

struct Joystick; // SDL_Joystick, never looked into
using JoystickId = int32_t;

inline constexpr uint32_t initJoystick = 0x200;     // SDL_INIT_JOYSTICK
inline constexpr uint32_t joyDeviceAdded = 0x605;   // SDL_JOYDEVICEADDED
inline constexpr uint32_t joyDeviceRemoved = 0x606; // SDL_JOYDEVICEREMOVED
inline constexpr const char* noSignalHandlersHint = "SDL_NO_SIGNAL_HANDLERS";

struct JoyDeviceEvent {
    uint32_t type;
    uint32_t timestamp;
    int32_t which; // the device index when added, the instance id when removed
};

// SDL_Event's size and alignment, which its other events give it.
union Event {
    uint32_t type;
    JoyDeviceEvent jdevice;
    uint8_t padding[sizeof(void*) <= 8 ? 56 : sizeof(void*) == 16 ? 64 : 3 * sizeof(void*)];
    uint64_t wide;
    void* pointer;
};

} // namespace sdl

// SDL's joystick functions, loaded on first use: a run that never ticks "joystick" never maps SDL
// and the audio and video libraries it pulls in.
struct SdlLibrary {
    int (*setHint)(const char* name, const char* value) = nullptr; // returns an SDL_bool
    int (*Init)(uint32_t flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*PollEvent)(sdl::Event* event) = nullptr;
    int (*NumJoysticks)() = nullptr;
    sdl::Joystick* (*JoystickOpen)(int deviceIndex) = nullptr;
    void (*JoystickClose)(sdl::Joystick* stick) = nullptr;
    int16_t (*JoystickGetAxis)(sdl::Joystick* stick, int axis) = nullptr;
    uint8_t (*JoystickGetButton)(sdl::Joystick* stick, int button) = nullptr;
    sdl::JoystickId (*JoystickInstanceID)(sdl::Joystick* stick) = nullptr;
};

// The loaded functions, or nullptr when the machine has no SDL 2 library: then there is no stick.
const SdlLibrary* sdlLibrary();
