#include "app/quit_requests.h"

#include <SDL.h>

#include "interpreter/statements.h"
#include "platform/platform.h"

// How often running script code pumps SDL's queue to see a quit event; each
// look costs a few microseconds.
constexpr Uint64 windowLookInterval = 20;  // ms

static Uint64 lastWindowLook = 0;  // SDL_GetTicks64() at the last look

void catchQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    handleQuitSignals(requestStop);
}

bool lookForWindowClose() {
    const Uint64 now = SDL_GetTicks64();
    if (now - lastWindowLook < windowLookInterval) return false;
    lastWindowLook = now;
    letHostRun();
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) requestStop();
    return true;
}

void watchForWindowClose() {
    setStatementCheckpoint([] { lookForWindowClose(); });
}
