#include "timers/script_timers.h"

#include "interpreter/statements.h"
#include "timers/timers.h"

// Added to a timer's elapsed count on every tick that does not fire it.
static constexpr uint32_t timerTickStep = 10;

ScriptTimer::ScriptTimer() : id(takeId(timers.timerIds)) {}

// The timer under that key; a default (paused, one-shot, nameless) one is filed
// there first when there is none, which draws a number.
static ScriptTimer& accessTimer(int32_t key) { return timers.scriptTimers.try_emplace(key).first->second; }

int32_t createScriptTimer(bool oneShot, uint32_t interval, const std::string& functionName) {
    // A default timer that pausetimer filed ahead of the numbering may already
    // sit under the new number; a new timer takes the key over rather than
    // reconfigure that placeholder, so every creation gets a number of its own.
    ScriptTimer timer;
    const int32_t id = timer.id;
    if (timers.scriptTimers.size() >= maxScriptTimers && !timers.scriptTimers.count(id)) return id;
    ScriptTimer& filed = timers.scriptTimers.insert_or_assign(id, std::move(timer)).first->second;
    filed.functionName = functionName;
    filed.interval = interval;
    filed.oneShot = oneShot;
    filed.paused = false;
    return id;
}

void pauseScriptTimer(int32_t key, bool paused) {
    if (timers.scriptTimers.size() >= maxScriptTimers && !timers.scriptTimers.count(key)) return;
    accessTimer(key).paused = paused;
}

void deleteScriptTimer(int32_t key) {
    accessTimer(key);
    timers.scriptTimers.erase(key);
}

// One step of the timer under that key: count, or fire and call its function.
static void stepScriptTimer(int32_t key) {
    auto entry = timers.scriptTimers.find(key);
    if (entry == timers.scriptTimers.end()) return;
    ScriptTimer& timer = entry->second;
    if (timer.paused) return;
    if (timer.elapsed < timer.interval) {
        timer.elapsed += timerTickStep;
        return;
    }
    const int32_t firedId = timer.id;
    timers.currentTimerId = firedId;
    timer.elapsed = 0;
    // The function may add, delete or replace timers, this one included, so the
    // record is looked up again afterwards instead of held across the call.
    const std::string functionName = timer.functionName;
    callScriptFunction(functionName.c_str());
    entry = timers.scriptTimers.find(key);
    if (entry == timers.scriptTimers.end() || entry->second.id != firedId) return;
    if (entry->second.oneShot)
        timers.scriptTimers.erase(entry);
    else
        entry->second.elapsed += timerTickStep;
}

void tickScriptTimers() {
    // Steps may add and remove timers, so the walk goes from key to next greater
    // key rather than along an iterator.
    int32_t key = 0;
    for (auto next = timers.scriptTimers.begin(); next != timers.scriptTimers.end(); next = timers.scriptTimers.upper_bound(key)) {
        key = next->first;
        stepScriptTimer(key);
    }
}
