#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

// SDL's joystick functions, loaded on first use: a run that never ticks "joystick" never maps SDL
// and the audio and video libraries it pulls in.
struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&SDL_JoystickOpen) JoystickOpen = nullptr;
    decltype(&SDL_JoystickClose) JoystickClose = nullptr;
    decltype(&SDL_JoystickGetAxis) JoystickGetAxis = nullptr;
    decltype(&SDL_JoystickGetButton) JoystickGetButton = nullptr;
    decltype(&SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
};

// The loaded functions, or nullptr when the machine has no SDL 2 library: then there is no stick.
const SdlLibrary* sdlLibrary();
