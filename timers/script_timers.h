// timers/script_timers.h: script timers that call a script function every so
// many ticks, or once.
#pragma once
#include <cstdint>
#include <string>

// Added to a timer's elapsed count on every tick that does not fire it.
constexpr uint32_t timerTickStep = 10;

struct ScriptTimer {
    std::string functionName;  // called when the timer fires
    uint32_t elapsed = 0;      // count since the last firing
    uint32_t interval = 0;     // fires once elapsed >= interval (unsigned)
    bool paused = true;
    bool oneShot = true;       // removed after its first firing
    int32_t id;                // drawn from the timers' numbering when the record is made

    ScriptTimer();  // draws the next number
};

// The timer under that key; a default (paused, one-shot, nameless) one is filed
// there first when there is none, which draws a number.
ScriptTimer& accessTimer(int32_t key);
// A running timer under a freshly drawn number; returns that number.
int32_t createScriptTimer(bool oneShot, uint32_t interval, const std::string& functionName);
void pauseScriptTimer(int32_t key, bool paused);
void deleteScriptTimer(int32_t key);

// One step of the timer under that key: count, or fire and call its function.
void stepScriptTimer(int32_t key);
// One tick: a step for every timer, in ascending key order, visiting timers that
// the called functions add further on and never one that they remove.
void tickScriptTimers();
