// timers/script_timers.h: script timers that call a script function every so
// many ticks.
#pragma once

void tickScriptTimers();
