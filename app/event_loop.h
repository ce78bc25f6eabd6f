// app/event_loop.h: the main loop: each pass takes every pending event, then
// draws one frame, until a pass in which a quit event arrived.
#pragma once
#include <SDL.h>

// What the events of one pass have done so far.
struct LoopPass {
    bool quit = false;      // a quit event arrived
    bool ticksRan = false;  // a tick event ran the pending ticks
};

// Handles one event as the loop does. A script error in what it runs leaves
// through ScriptError.
void handleEvent(const SDL_Event& event, LoopPass& pass);
void runEventLoop();
