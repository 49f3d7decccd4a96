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
    static SdlLibrary functions;
    const bool complete = resolve(library, "SDL_SetHint", functions.setHint)
        && resolve(library, "SDL_Init", functions.Init) && resolve(library, "SDL_Quit", functions.Quit)
        && resolve(library, "SDL_PollEvent", functions.PollEvent)
        && resolve(library, "SDL_NumJoysticks", functions.NumJoysticks)
        && resolve(library, "SDL_JoystickOpen", functions.JoystickOpen)
        && resolve(library, "SDL_JoystickClose", functions.JoystickClose)
        && resolve(library, "SDL_JoystickGetAxis", functions.JoystickGetAxis)
        && resolve(library, "SDL_JoystickGetButton", functions.JoystickGetButton)
        && resolve(library, "SDL_JoystickInstanceID", functions.JoystickInstanceID);
    return complete ? &functions : nullptr;
}

} // namespace

const SdlLibrary* sdlLibrary()
{
    static const SdlLibrary* library = load();
    return library;
}
