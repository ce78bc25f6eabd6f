// app/ticks.h: brings the two periodic SDL timers onto the main thread.
// The timer callbacks only count elapsed periods and post one tick event when
// none is pending; the main loop, taking that event, runs the counted ticks in
// order. So no tick overlaps an event, a frame or another tick, and script code
// run by a tick may touch the window and the renderer.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "common/config.h"  // unitTickInterval; script-timer ticks come every ms

// Totals since the process started. Periods are counted on SDL's timer thread,
// ticks run on the main thread; their difference is what is still pending.
struct TickCounts {
    uint64_t scriptPeriods;
    uint64_t scriptTicksRun;
    uint64_t unitPeriods;
    uint64_t unitTicksRun;
};

// Adds the 1 ms and the 10 ms timer; needs SDL's timer and event subsystems.
void startTickTimers();
// Removes both timers; a no-op for a timer that was never added.
void stopTickTimers();
bool isTickEvent(const SDL_Event& event);
// Runs the periods recorded so far, oldest first: the script ticks, then the
// unit ticks. A run of ticks of one kind stops once it has taken 50 ms (after
// at least one tick of each that is due); the ticks still due wait for the
// next tick event. So timer functions slower than their tick delay the game's
// timers, never its events and frames.
void runPendingTicks();
// For a tick event taken when the pass has run its ticks already: they wait for
// the event that the next period posts.
void deferTicks();
TickCounts tickCounts();
// For a level started anew in the same process while the timers run: every
// period recorded so far counts as run and no tick event waits, so its ticks
// come from now on, as after startTickTimers.
void skipRecordedTicks();
