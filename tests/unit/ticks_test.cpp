#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ticks.h"

// Real SDL timers for about half a second, with a main loop that runs the ticks
// when it takes the tick event, as the shell does.
TEST(Ticks, EveryPeriodTheTimersRecordRunsOnceOnTheMainThread) {
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    const Uint64 started = SDL_GetTicks64();
    startTickTimers();
    int mostTickEventsQueued = 0;
    const Uint32 end = SDL_GetTicks() + 500;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), end)) {
        // Several periods pass while the loop is busy elsewhere; one event waits.
        SDL_Delay(5);
        SDL_Event queued[16];
        int queuedCount = SDL_PeepEvents(queued, 16, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        int tickEvents = 0;
        for (int i = 0; i < queuedCount; ++i) tickEvents += isTickEvent(queued[i]);
        mostTickEventsQueued = std::max(mostTickEventsQueued, tickEvents);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (isTickEvent(event)) runPendingTicks();
    }
    stopTickTimers();
    const Uint64 passed = SDL_GetTicks64() - started;
    // Quitting joins SDL's timer thread, so no callback is still counting.
    SDL_Quit();
    runPendingTicks();

    TickCounts counts = tickCounts();
    EXPECT_GT(counts.scriptPeriods, 0u);
    EXPECT_GT(counts.unitPeriods, 0u);
    EXPECT_GT(counts.scriptPeriods, counts.unitPeriods);
    EXPECT_EQ(counts.scriptTicksRun, counts.scriptPeriods);
    EXPECT_EQ(counts.unitTicksRun, counts.unitPeriods);
    EXPECT_EQ(mostTickEventsQueued, 1);
    // However late SDL calls the callbacks, the periods keep pace with the clock:
    // a loaded machine may leave the last callbacks a few ms late, but counted
    // call by call a fifth or more of the periods went missing.
    EXPECT_GE(counts.scriptPeriods + 2 + passed / 20, passed);
    EXPECT_LE(counts.scriptPeriods, passed);
    EXPECT_GE(counts.unitPeriods + 1, passed / unitTickInterval);
}
