#include "timers/timer_builtins.h"

#include "interpreter/arguments.h"
#include "timers/script_timers.h"
#include "timers/timers.h"

int32_t createtimer() {
    openArguments();
    const bool oneShot = intArgument() != 0;
    skipSeparator();
    // The script's 32 bits, compared unsigned: a negative interval is huge.
    const uint32_t interval = static_cast<uint32_t>(intArgument());
    skipSeparator();
    const std::string functionName = tokenArgument();
    createScriptTimer(oneShot, interval, functionName);
    closeArguments();
    return timers.timerIds.next;
}

int32_t pausetimer() {
    openArguments();
    const int32_t key = intArgument();
    skipSeparator();
    const bool paused = intArgument() != 0;
    pauseScriptTimer(key, paused);
    closeArguments();
    return 0;
}

int32_t deletetimer() {
    openArguments();
    const int32_t key = intArgument();
    deleteScriptTimer(key);
    closeArguments();
    return 0;
}

int32_t getlasttimer() {
    openArguments();
    closeArguments();
    return timers.timerIds.last;
}

int32_t getcurrenttimer() {
    openArguments();
    closeArguments();
    return timers.currentTimerId;
}
