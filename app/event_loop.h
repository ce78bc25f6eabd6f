// app/event_loop.h: the main loop: each pass takes every pending event, calls
// the frame function, then draws one frame, until a pass in which a quit event
// arrived.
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
// After the events of a pass that goes on, before its frame is drawn: the
// frame is timed and the level's frame function called. A script error leaves
// through ScriptError, a level change through ScriptRunEnded.
void runFrameStep();
// Until a quit. A level change that a script asks for is carried out after
// the script code that asked returns, and the rest of the queue waits for the
// next pass. False when the new level no longer loads.
bool runEventLoop();
