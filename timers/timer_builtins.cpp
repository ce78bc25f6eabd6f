/*
 * Turns script calls into changes to or readings of the shared timers state, with every argument
 * list closed before the function returns.
 */
#include "timers/timer_builtins.h"

#include "interpreter/arguments.h"
#include "timers/script_timers.h"
#include "timers/timers.h"

int32_t createtimer() {
    ArgumentReader args = openArguments();
    const bool oneShot = args.integer() != 0;
    // The script's 32 bits, compared unsigned: a negative interval is huge.
    const uint32_t interval = static_cast<uint32_t>(args.integer());
    const std::string functionName = args.token();
    createScriptTimer(oneShot, interval, functionName);
    args.close();
    // The number the next record will take, not the one createScriptTimer returned.
    return timers.timerIds.next;
}

int32_t pausetimer() {
    ArgumentReader args = openArguments();
    const int32_t key = args.integer();
    const bool paused = args.integer() != 0;
    pauseScriptTimer(key, paused);
    args.close();
    return 0;
}

int32_t deletetimer() {
    ArgumentReader args = openArguments();
    const int32_t key = args.integer();
    // With no timer under the key, a default one is filed and erased, which still uses up a
    // number.
    deleteScriptTimer(key);
    args.close();
    return 0;
}

int32_t getlasttimer() {
    openArguments().close();
    return timers.timerIds.last;
}

int32_t getcurrenttimer() {
    openArguments().close();
    return timers.currentTimerId;
}
