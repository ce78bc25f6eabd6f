#include "timers/script_timers.h"

void tickScriptTimers() {}
