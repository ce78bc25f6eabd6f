#include "timers/timers.h"

TimerState timers;

void resetTimers() {
    // The count only grows, so that no walk takes a reset for no change.
    const uint64_t changes = timers.timerChanges + 1;
    timers = TimerState{};
    timers.timerChanges = changes;
}
