// app/shell.h: start-up, the frame render and shutdown of one run, and the run
// itself. The shell is the recovery point of every script run it, a timer or a
// key starts: a script error that escapes one ends the whole run.
#pragma once
#include <SDL.h>

// Every subsystem SDL_Init may start but the sensors.
constexpr Uint32 sdlInitFlags = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK |
                                SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
static_assert(sdlInitFlags == 0x7231, "start-up initialises the same subsystems on every SDL");
// The renderer is the second driver in SDL's list, not the first that fits.
constexpr int rendererDriverIndex = 1;

bool initialize();
void renderFrame();
// Releases everything in order, the tick timers first, then the scene;
// runs at most once per run.
void shutdown();
// The whole run: start-up, the script's main(), the event loop, shutdown.
// Returns the exit status: 0 after a quit, 1 after a failed start-up, a failed
// script load or a script error.
int runGame();
