/*
 * Holds the shared timer state; a reset assigns a default-built one.
 */
#include "timers/timers.h"

TimerState timers;

void resetTimers() { timers = TimerState{}; }
