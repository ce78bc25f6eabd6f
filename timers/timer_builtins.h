// timers/timer_builtins.h: the script's built-ins for timers.
#pragma once
#include <cstdint>

int32_t createtimer();
int32_t pausetimer();
int32_t deletetimer();
int32_t getlasttimer();
int32_t getcurrenttimer();
