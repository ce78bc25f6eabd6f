#include "app/run_clock_builtins.h"

#include "app/run_clock.h"
#include "interpreter/arguments.h"

int32_t getrandom() {
    ArgumentReader args = openArguments();
    const int32_t bound = args.integer();
    args.close();
    return randomBelow(bound);
}

int32_t setrandomseed() {
    ArgumentReader args = openArguments();
    // The seed takes effect before the argument list is closed.
    seedRandom(args.integer());
    args.close();
    return 0;
}

int32_t gettime() {
    openArguments().close();
    return runMilliseconds();
}

int32_t getframetime() {
    openArguments().close();
    return runClock.frameMilliseconds;
}
