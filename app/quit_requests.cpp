#include "app/quit_requests.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <cerrno>

#include "interpreter/statements.h"

// How often running script code pumps SDL's queue to see a quit event; each
// look costs a few microseconds.
constexpr Uint64 windowLookInterval = 20;  // ms

static pthread_t mainThread;
static Uint64 lastWindowLook = 0;  // SDL_GetTicks64() at the last look

// Any thread may take a signal sent to the process. Only the main thread runs
// script code and waits for the console, so the signal is passed on to it: a
// wait that it interrupts ends, since the handler does not restart it.
static void onQuitSignal(int signal) {
    const int savedErrno = errno;
    requestStop();
    if (!pthread_equal(pthread_self(), mainThread)) pthread_kill(mainThread, signal);
    errno = savedErrno;
}

void catchQuitSignals() {
    mainThread = pthread_self();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

bool lookForWindowClose() {
    const Uint64 now = SDL_GetTicks64();
    if (now - lastWindowLook < windowLookInterval) return false;
    lastWindowLook = now;
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) requestStop();
    return true;
}

void watchForWindowClose() {
    setStatementCheckpoint([] { lookForWindowClose(); });
}
