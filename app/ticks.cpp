#include "app/ticks.h"

#include <atomic>

#include "scene/unit.h"
#include "timers/script_timers.h"

static constexpr Uint32 scriptTickInterval = 1;  // ms between script-timer ticks
// How long a run of ticks of one kind may take (runPendingTicks).
static constexpr Uint64 tickRunBudget = 50;  // ms

// Nothing else in the program posts user events, so the type alone marks a tick.
static constexpr Uint32 tickEventType = SDL_USEREVENT;

// The tick timers' own state. It belongs to the process, not to a run: a
// reload in the same window keeps the timers going and skips what they
// recorded (skipRecordedTicks), so only SDL's timer thread writes the periods.
struct TickState {
    std::atomic<uint64_t> scriptPeriods{0};
    std::atomic<uint64_t> unitPeriods{0};
    std::atomic<bool> tickEventPending{false};
    uint64_t scriptTicksRun = 0;
    uint64_t unitTicksRun = 0;
    SDL_TimerID scriptTimer = 0;
    SDL_TimerID unitTimer = 0;
    Uint64 timersStartedAt = 0;  // SDL_GetTicks64() when the timers were added
};

static TickState ticks;

static void postTickEvent() {
    if (ticks.tickEventPending.exchange(true)) return;
    SDL_Event event{};
    event.type = tickEventType;
    // A full queue drops the event; the next period tries again.
    if (SDL_PushEvent(&event) <= 0) ticks.tickEventPending.store(false);
}

// SDL's timer thread schedules each call from the moment the call before it
// ran, so every late call stretches a period and a busy machine loses many.
// The periods are therefore counted from the clock: each call records all
// whole periods passed since the start, however late it comes.
static void recordPeriods(std::atomic<uint64_t>& periods, Uint32 interval) {
    const uint64_t passed = (SDL_GetTicks64() - ticks.timersStartedAt) / interval;
    if (passed > periods.load()) periods.store(passed);  // only this thread writes
    postTickEvent();
}

static Uint32 onScriptPeriod(Uint32 interval, void*) {
    recordPeriods(ticks.scriptPeriods, scriptTickInterval);
    return interval;
}

static Uint32 onUnitPeriod(Uint32 interval, void*) {
    recordPeriods(ticks.unitPeriods, unitTickInterval);
    return interval;
}

void startTickTimers() {
    ticks.timersStartedAt = SDL_GetTicks64();
    ticks.scriptTimer = SDL_AddTimer(scriptTickInterval, onScriptPeriod, nullptr);
    ticks.unitTimer = SDL_AddTimer(unitTickInterval, onUnitPeriod, nullptr);
}

void stopTickTimers() {
    if (ticks.scriptTimer) SDL_RemoveTimer(ticks.scriptTimer);
    if (ticks.unitTimer) SDL_RemoveTimer(ticks.unitTimer);
    ticks.scriptTimer = 0;
    ticks.unitTimer = 0;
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
    ticks.tickEventPending.store(false);
    const uint64_t scriptDue = ticks.scriptPeriods.load();
    const uint64_t unitDue = ticks.unitPeriods.load();
    runDueTicks(ticks.scriptTicksRun, scriptDue, tickScriptTimers);
    runDueTicks(ticks.unitTicksRun, unitDue, tickUnits);
}

void deferTicks() { ticks.tickEventPending.store(false); }

TickCounts tickCounts() {
    return {ticks.scriptPeriods.load(), ticks.scriptTicksRun, ticks.unitPeriods.load(), ticks.unitTicksRun};
}

void skipRecordedTicks() {
    // Cleared first, as in runPendingTicks: a period recorded from here on
    // posts a new event.
    ticks.tickEventPending.store(false);
    SDL_FlushEvent(tickEventType);
    ticks.scriptTicksRun = ticks.scriptPeriods.load();
    ticks.unitTicksRun = ticks.unitPeriods.load();
}
