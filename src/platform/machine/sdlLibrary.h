#pragma once

#include <bit>
#include <cstdint>

// The part of SDL 2's binary interface the joystick and the ident sound use, declared here so that
// the trainer builds without SDL's headers; SDL 2 keeps it unchanged across its releases. The
// joystick and ident sound tests check it against SDL's own headers.
namespace sdl {

struct Joystick; // SDL_Joystick, never looked into
using JoystickId = int32_t;

inline constexpr uint32_t initAudio = 0x10;         // SDL_INIT_AUDIO
inline constexpr uint32_t initJoystick = 0x200;     // SDL_INIT_JOYSTICK
inline constexpr uint32_t joyDeviceAdded = 0x605;   // SDL_JOYDEVICEADDED
inline constexpr uint32_t joyDeviceRemoved = 0x606; // SDL_JOYDEVICEREMOVED
inline constexpr const char* noSignalHandlersHint = "SDL_NO_SIGNAL_HANDLERS";

struct JoyDeviceEvent {
    uint32_t type;
    uint32_t timestamp;
    int32_t which; // the device index when added, the instance id when removed
};

using AudioDeviceId = uint32_t; // 0: none
using AudioFormat = uint16_t;
// AUDIO_S16SYS: signed 16-bit samples in the machine's byte order (AUDIO_S16LSB or AUDIO_S16MSB).
inline constexpr AudioFormat audioS16System = std::endian::native == std::endian::little ? 0x8010 : 0x9010;
inline constexpr int allowFrequencyChange = 0x1; // SDL_AUDIO_ALLOW_FREQUENCY_CHANGE

struct AudioSpec {
    int freq = 0; // samples a second
    AudioFormat format = 0;
    uint8_t channels = 0;
    uint8_t silence = 0;
    uint16_t samples = 0; // the device's buffer, in sample frames
    uint16_t padding = 0;
    uint32_t size = 0;
    void (*callback)(void* userdata, uint8_t* stream, int length) = nullptr; // none: queued with QueueAudio
    void* userdata = nullptr;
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

// SDL's functions, loaded on first use: a run that never ticks "joystick" nor turns the ident on
// never maps SDL and the audio and video libraries it pulls in.
struct SdlLibrary {
    int (*setHint)(const char* name, const char* value) = nullptr; // returns an SDL_bool
    int (*InitSubSystem)(uint32_t flags) = nullptr;
    void (*QuitSubSystem)(uint32_t flags) = nullptr;
    const char* (*GetError)() = nullptr;
    int (*PollEvent)(sdl::Event* event) = nullptr;
    int (*NumJoysticks)() = nullptr;
    sdl::Joystick* (*JoystickOpen)(int deviceIndex) = nullptr;
    void (*JoystickClose)(sdl::Joystick* stick) = nullptr;
    int16_t (*JoystickGetAxis)(sdl::Joystick* stick, int axis) = nullptr;
    uint8_t (*JoystickGetButton)(sdl::Joystick* stick, int button) = nullptr;
    sdl::JoystickId (*JoystickInstanceID)(sdl::Joystick* stick) = nullptr;
    sdl::AudioDeviceId (*OpenAudioDevice)(const char* device, int isCapture, const sdl::AudioSpec* desired,
                                          sdl::AudioSpec* obtained, int allowedChanges)
        = nullptr;
    int (*QueueAudio)(sdl::AudioDeviceId device, const void* data, uint32_t length) = nullptr;
    uint32_t (*GetQueuedAudioSize)(sdl::AudioDeviceId device) = nullptr;
    void (*ClearQueuedAudio)(sdl::AudioDeviceId device) = nullptr;
    void (*PauseAudioDevice)(sdl::AudioDeviceId device, int pause) = nullptr;
    void (*CloseAudioDevice)(sdl::AudioDeviceId device) = nullptr;
    // Frees what SDL keeps for the calling thread, its error text, for a thread SDL did not start;
    // nullptr before SDL 2.0.16, which has no such call.
    void (*TLSCleanup)() = nullptr;
};

// The loaded functions, or nullptr when the machine has no SDL 2 library: then there is no stick
// and no sound.
const SdlLibrary* sdlLibrary();

// Starts one of SDL's subsystems (sdl::initJoystick, sdl::initAudio), which stopSdlSubsystem stops
// again, leaving the others running. SDL's start and stop must not run on two threads at once, and
// the sound opens its device on a thread of its own: these two take turns.
bool startSdlSubsystem(const SdlLibrary& sdl, uint32_t subsystem);
void stopSdlSubsystem(const SdlLibrary& sdl, uint32_t subsystem);
