#include "timers/script_timers.h"

#include <iterator>
#include <map>

#include "interpreter/statements.h"
#include "timers/timers.h"

// Added to a timer's elapsed count on every tick that does not fire it.
static constexpr uint32_t timerTickStep = 10;

ScriptTimer::ScriptTimer() : id(takeId(timers.timerIds)) {}

// The timer under that key; a default (paused, one-shot, nameless) one is filed
// there first when there is none, which draws a number.
static ScriptTimer& accessTimer(int32_t key) {
    auto [entry, filed] = timers.scriptTimers.try_emplace(key);
    if (filed) ++timers.timerChanges;
    return entry->second;
}

int32_t createScriptTimer(bool oneShot, uint32_t interval, const std::string& functionName) {
    // A default timer that pausetimer filed ahead of the numbering may already
    // sit under the new number; a new timer takes the key over rather than
    // reconfigure that placeholder, so every creation gets a number of its own.
    ScriptTimer timer;
    const int32_t id = timer.id;
    if (timers.scriptTimers.size() >= maxScriptTimers && !timers.scriptTimers.count(id)) return id;
    ScriptTimer& filed = timers.scriptTimers.insert_or_assign(id, std::move(timer)).first->second;
    ++timers.timerChanges;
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
    ++timers.timerChanges;
}

using TimerEntry = std::map<int32_t, ScriptTimer>::iterator;

// One step of the timer at that entry: count, or fire and call its function.
static void stepScriptTimer(TimerEntry entry) {
    const int32_t key = entry->first;
    ScriptTimer& timer = entry->second;
    if (timer.paused) return;
    if (timer.elapsed < timer.interval) {
        timer.elapsed += timerTickStep;
        return;
    }
    const int32_t firedId = timer.id;
    timers.currentTimerId = firedId;
    timer.elapsed = 0;
    // The function may add, delete or replace timers, this one included; after
    // any such change the record is looked up again instead of held across the
    // call (which is done with the name and where it was found before the
    // function runs).
    const uint64_t changes = timers.timerChanges;
    callScriptFunction(timer.functionName.c_str(), timer.function);
    if (timers.timerChanges != changes) {
        entry = timers.scriptTimers.find(key);
        if (entry == timers.scriptTimers.end() || entry->second.id != firedId) return;
    }
    if (entry->second.oneShot) {
        timers.scriptTimers.erase(entry);
        ++timers.timerChanges;
    } else {
        entry->second.elapsed += timerTickStep;
    }
}

// The steps from the timer after key on, in ascending key order; after any
// change the walk goes on from the next greater key than the one stepped.
static void stepTimersAfter(int32_t key) {
    std::map<int32_t, ScriptTimer>& filed = timers.scriptTimers;
    for (TimerEntry entry = filed.upper_bound(key); entry != filed.end();) {
        key = entry->first;
        const uint64_t changes = timers.timerChanges;
        stepScriptTimer(entry);
        entry = timers.timerChanges == changes ? std::next(entry) : filed.upper_bound(key);
    }
}

void tickScriptTimers() {
    // The walk goes along a list of the entries made after the last change,
    // which reads faster than the map's tree; a step that changes the timers
    // hands the rest of the tick to the walk of the map itself.
    if (timers.tickOrderChanges != timers.timerChanges) {
        timers.tickOrder.clear();
        for (TimerEntry entry = timers.scriptTimers.begin(); entry != timers.scriptTimers.end(); ++entry)
            timers.tickOrder.push_back(entry);
        timers.tickOrderChanges = timers.timerChanges;
    }
    const uint64_t changes = timers.timerChanges;
    for (TimerEntry entry : timers.tickOrder) {
        const int32_t key = entry->first;
        stepScriptTimer(entry);
        if (timers.timerChanges != changes) return stepTimersAfter(key);
    }
}
