// timers/timers.h: the whole state of the script timers, the function keys and
// the click functions, one value.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/ids.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"

struct TimerState {
    // Keyed by timer number and walked in ascending key order.
    std::map<int32_t, ScriptTimer> scriptTimers;
    IdCounter timerIds;          // next: the number the next record takes; numbers are never reused
    int32_t currentTimerId = 0;  // the timer whose function the tick called last
    // One more whenever a timer is filed, replaced or removed: while it stays,
    // a tick keeps its place in the map instead of searching it again.
    uint64_t timerChanges = 0;
    // The map's entries in key order as they stood at change count
    // tickOrderChanges, walked by a tick while no change came since.
    std::vector<std::map<int32_t, ScriptTimer>::iterator> tickOrder;
    uint64_t tickOrderChanges = ~uint64_t{0};

    // Keyed by the low 8 bits of the key code, so codes k and k + 256 share a
    // list. An entry stays once made, also when its list is emptied.
    std::map<uint8_t, FuncKey> funcKeys;
    // One flag per whole key code: the key's list runs only while its flag is set.
    bool keyHasBindings[scannedKeyCount] = {};
    int32_t currentKey = 0;  // the key code whose binding was called most recently

    // Called on a left click that is not a drag and on a right click; empty: none.
    std::string leftClickFunction;
    std::string rightClickFunction;
    // Called once per pass of the loop, before the frame is drawn; empty: none.
    std::string frameFunction;
};

extern TimerState timers;

// No timer, no binding, every number and code back to 0.
void resetTimers();
