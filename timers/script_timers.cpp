#include "timers/script_timers.h"

#include "interpreter/statements.h"

std::map<int32_t, ScriptTimer> scriptTimers;
int32_t nextTimerId = 0;
int32_t lastTimerId = 0;
int32_t currentTimerId = 0;

ScriptTimer::ScriptTimer() : id(nextTimerId) {
    lastTimerId = id;
    // Numbers wrap after 2^32 draws rather than overflow.
    nextTimerId = static_cast<int32_t>(static_cast<uint32_t>(id) + 1u);
}

ScriptTimer& accessTimer(int32_t key) { return scriptTimers.try_emplace(key).first->second; }

int32_t createScriptTimer(bool oneShot, uint32_t interval, const std::string& functionName) {
    // A default timer that pausetimer filed ahead of the numbering may already
    // sit under the new number; a new timer takes the key over rather than
    // reconfigure that placeholder, so every creation gets a number of its own.
    ScriptTimer timer;
    const int32_t id = timer.id;
    ScriptTimer& filed = scriptTimers.insert_or_assign(id, std::move(timer)).first->second;
    filed.functionName = functionName;
    filed.interval = interval;
    filed.oneShot = oneShot;
    filed.paused = false;
    return id;
}

void pauseScriptTimer(int32_t key, bool paused) { accessTimer(key).paused = paused; }

void deleteScriptTimer(int32_t key) {
    accessTimer(key);
    scriptTimers.erase(key);
}

void stepScriptTimer(int32_t key) {
    auto entry = scriptTimers.find(key);
    if (entry == scriptTimers.end()) return;
    ScriptTimer& timer = entry->second;
    if (timer.paused) return;
    if (timer.elapsed < timer.interval) {
        timer.elapsed += timerTickStep;
        return;
    }
    const int32_t firedId = timer.id;
    currentTimerId = firedId;
    timer.elapsed = 0;
    // The function may add, delete or replace timers, this one included, so the
    // record is looked up again afterwards instead of held across the call.
    const std::string functionName = timer.functionName;
    callScriptFunction(functionName.c_str());
    entry = scriptTimers.find(key);
    if (entry == scriptTimers.end() || entry->second.id != firedId) return;
    if (entry->second.oneShot)
        scriptTimers.erase(entry);
    else
        entry->second.elapsed += timerTickStep;
}

void tickScriptTimers() {
    // Steps may add and remove timers, so the walk goes from key to next greater
    // key rather than along an iterator.
    int32_t key = 0;
    for (auto next = scriptTimers.begin(); next != scriptTimers.end(); next = scriptTimers.upper_bound(key)) {
        key = next->first;
        stepScriptTimer(key);
    }
}
