// app/event_loop.h: the main loop: each pass takes every pending event, then
// draws one frame, until a pass in which a quit event arrived.
#pragma once
#include <SDL.h>

// Event types by the numbers SDL gives them.
constexpr Uint32 quitEventType = 256;
constexpr Uint32 keyDownEventType = 768;
constexpr Uint32 keyUpEventType = 769;
constexpr Uint32 mouseMotionEventType = 1024;
constexpr Uint32 mouseButtonDownEventType = 1025;
constexpr Uint32 mouseButtonUpEventType = 1026;
constexpr Uint8 leftButton = 1;
constexpr Uint8 rightButton = 3;

void runEventLoop();
// Dispatches one event by its type; a quit event sets `quit`.
void handleEvent(const SDL_Event& event, bool& quit);
