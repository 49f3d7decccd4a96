/*
 * Binds SDL 2 at run time and serialises the start and stop of its subsystems. The first call to
 * sdlLibrary() loads the library and fills a static table of function pointers, which later calls
 * share. The table is given out only if each required function was found, so callers check one
 * pointer and not each member.
 */
#include "sdlLibrary.h"

#include <mutex>

#include <dlfcn.h>

namespace {

// The pointer type is deduced from the table's member; a missing symbol leaves that member null.
template <typename Function> bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const SdlLibrary* load()
{
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    static SdlLibrary functions;
    const bool complete = resolve(library, "SDL_SetHint", functions.setHint)
        && resolve(library, "SDL_InitSubSystem", functions.InitSubSystem)
        && resolve(library, "SDL_QuitSubSystem", functions.QuitSubSystem)
        && resolve(library, "SDL_GetError", functions.GetError)
        && resolve(library, "SDL_PollEvent", functions.PollEvent)
        && resolve(library, "SDL_NumJoysticks", functions.NumJoysticks)
        && resolve(library, "SDL_JoystickOpen", functions.JoystickOpen)
        && resolve(library, "SDL_JoystickClose", functions.JoystickClose)
        && resolve(library, "SDL_JoystickGetAxis", functions.JoystickGetAxis)
        && resolve(library, "SDL_JoystickGetButton", functions.JoystickGetButton)
        && resolve(library, "SDL_JoystickInstanceID", functions.JoystickInstanceID)
        && resolve(library, "SDL_OpenAudioDevice", functions.OpenAudioDevice)
        && resolve(library, "SDL_QueueAudio", functions.QueueAudio)
        && resolve(library, "SDL_GetQueuedAudioSize", functions.GetQueuedAudioSize)
        && resolve(library, "SDL_ClearQueuedAudio", functions.ClearQueuedAudio)
        && resolve(library, "SDL_PauseAudioDevice", functions.PauseAudioDevice)
        && resolve(library, "SDL_CloseAudioDevice", functions.CloseAudioDevice);
    // Kept out of the chain above because it is optional: its absence does not make the library
    // unusable, and callers test the pointer.
    resolve(library, "SDL_TLSCleanup", functions.TLSCleanup);
    return complete ? &functions : nullptr;
}

std::mutex& subsystemLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

const SdlLibrary* sdlLibrary()
{
    // A static's initialiser runs once even when two threads arrive together, as the joystick's
    // and the sound's may. A failed load is remembered too, and not tried again.
    static const SdlLibrary* library = load();
    return library;
}

bool startSdlSubsystem(const SdlLibrary& sdl, uint32_t subsystem)
{
    const std::lock_guard hold(subsystemLock());
    // Left to itself SDL would catch Ctrl-C, and the window would never hear of it; its event
    // loop, which the joystick and the sound both start, is where it would.
    sdl.setHint(sdl::noSignalHandlersHint, "1");
    // SDL returns 0 on success. A caller given false has nothing to stop.
    return sdl.InitSubSystem(subsystem) == 0;
}

void stopSdlSubsystem(const SdlLibrary& sdl, uint32_t subsystem)
{
    const std::lock_guard hold(subsystemLock());
    sdl.QuitSubSystem(subsystem);
}
