#include "app/ticks.h"

#include <atomic>

#include "scene/unit.h"
#include "timers/script_timers.h"

// Nothing else in the program posts user events, so the type alone marks a tick.
static constexpr Uint32 tickEventType = SDL_USEREVENT;

static std::atomic<uint64_t> scriptPeriods{0};
static std::atomic<uint64_t> unitPeriods{0};
static std::atomic<bool> tickEventPending{false};
static uint64_t scriptTicksRun = 0;
static uint64_t unitTicksRun = 0;
static SDL_TimerID scriptTimer = 0;
static SDL_TimerID unitTimer = 0;

static void postTickEvent() {
    if (tickEventPending.exchange(true)) return;
    SDL_Event event{};
    event.type = tickEventType;
    // A full queue drops the event; the next period tries again.
    if (SDL_PushEvent(&event) <= 0) tickEventPending.store(false);
}

static Uint32 onScriptPeriod(Uint32 interval, void*) {
    scriptPeriods.fetch_add(1);
    postTickEvent();
    return interval;
}

static Uint32 onUnitPeriod(Uint32 interval, void*) {
    unitPeriods.fetch_add(1);
    postTickEvent();
    return interval;
}

void startTickTimers() {
    scriptTimer = SDL_AddTimer(scriptTickInterval, onScriptPeriod, nullptr);
    unitTimer = SDL_AddTimer(unitTickInterval, onUnitPeriod, nullptr);
}

void stopTickTimers() {
    if (scriptTimer) SDL_RemoveTimer(scriptTimer);
    if (unitTimer) SDL_RemoveTimer(unitTimer);
    scriptTimer = 0;
    unitTimer = 0;
}

bool isTickEvent(const SDL_Event& event) { return event.type == tickEventType; }

// Runs the ticks of one kind from ticksRun up to due, in order, until the budget
// is spent.
static void runDueTicks(uint64_t& ticksRun, uint64_t due, void (*tick)()) {
    const Uint64 start = SDL_GetTicks64();
    while (ticksRun < due) {
        ++ticksRun;
        tick();
        if (SDL_GetTicks64() - start >= tickRunBudget) return;
    }
}

void runPendingTicks() {
    // Cleared before the counts are read: a period recorded from here on posts a
    // new event, so it is run now or by that event, never lost; so are the ticks
    // that the budget leaves due.
    tickEventPending.store(false);
    const uint64_t scriptDue = scriptPeriods.load();
    const uint64_t unitDue = unitPeriods.load();
    runDueTicks(scriptTicksRun, scriptDue, tickScriptTimers);
    runDueTicks(unitTicksRun, unitDue, tickUnits);
}

void deferTicks() { tickEventPending.store(false); }

TickCounts tickCounts() { return {scriptPeriods.load(), scriptTicksRun, unitPeriods.load(), unitTicksRun}; }
