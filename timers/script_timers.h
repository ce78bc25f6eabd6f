// timers/script_timers.h: script timers that call a script function every so
// many ticks, or once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "interpreter/statements.h"

struct ScriptTimer {
    std::string functionName;  // called when the timer fires
    ScriptFunction function;   // where it was found
    uint32_t elapsed = 0;      // count since the last firing
    uint32_t interval = 0;     // fires once elapsed >= interval (unsigned)
    bool paused = true;
    bool oneShot = true;       // removed after its first firing
    int32_t id;                // drawn from the timers' numbering when the record is made

    ScriptTimer();  // draws the next number
};

// The most timers of one run, far beyond what a game keeps going, so that a
// script creating them in an endless loop stays within bounded memory.
constexpr size_t maxScriptTimers = 65536;

// A running timer under a freshly drawn number; returns that number. While
// maxScriptTimers are filed the number is drawn but no timer is filed under it
// (unless one already was).
int32_t createScriptTimer(bool oneShot, uint32_t interval, const std::string& functionName);
// Files a default timer under a key that has none first, except while
// maxScriptTimers are filed: then such a key changes nothing.
void pauseScriptTimer(int32_t key, bool paused);
void deleteScriptTimer(int32_t key);

// One tick: a step for every timer, in ascending key order, visiting timers that
// the called functions add further on and never one that they remove.
void tickScriptTimers();
