#include "timers/timer_builtins.h"

int32_t createtimer() { return 0; }
int32_t pausetimer() { return 0; }
int32_t deletetimer() { return 0; }
int32_t getlasttimer() { return 0; }
int32_t getcurrenttimer() { return 0; }
