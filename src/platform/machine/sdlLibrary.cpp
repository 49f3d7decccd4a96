#include "sdlLibrary.h"

#include <dlfcn.h>

namespace {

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
    static SdlLibrary sdl;
    const bool complete = resolve(library, "SDL_SetHint", sdl.SetHint) && resolve(library, "SDL_Init", sdl.Init)
        && resolve(library, "SDL_Quit", sdl.Quit) && resolve(library, "SDL_PollEvent", sdl.PollEvent)
        && resolve(library, "SDL_NumJoysticks", sdl.NumJoysticks)
        && resolve(library, "SDL_JoystickOpen", sdl.JoystickOpen)
        && resolve(library, "SDL_JoystickClose", sdl.JoystickClose)
        && resolve(library, "SDL_JoystickGetAxis", sdl.JoystickGetAxis)
        && resolve(library, "SDL_JoystickGetButton", sdl.JoystickGetButton)
        && resolve(library, "SDL_JoystickInstanceID", sdl.JoystickInstanceID);
    return complete ? &sdl : nullptr;
}

} // namespace

const SdlLibrary* sdlLibrary()
{
    static const SdlLibrary* library = load();
    return library;
}
