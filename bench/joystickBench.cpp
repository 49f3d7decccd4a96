// One tick's joystick read, which runs 20 times a second while the box is ticked.
#include <benchmark/benchmark.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "joystick.h"

namespace {

void readWithoutStick(benchmark::State& state)
{
    SdlJoystick reader;
    reader.read();
    if (SDL_NumJoysticks() > 0) {
        state.SkipWithError("a real joystick is plugged in");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read());
}
BENCHMARK(readWithoutStick);

// A stick that moves between reads, so every read drains motion events.
void readMovingStick(benchmark::State& state)
{
    SdlJoystick reader;
    reader.read();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    if (stick == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    int16_t axis = 0;
    for (auto _ : state) {
        axis = static_cast<int16_t>(axis + 97);
        SDL_JoystickSetVirtualAxis(stick, 0, axis);
        SDL_JoystickSetVirtualAxis(stick, 1, static_cast<int16_t>(-axis));
        benchmark::DoNotOptimize(reader.read());
    }
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
}
BENCHMARK(readMovingStick);

} // namespace
