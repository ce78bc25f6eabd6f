// timers/func_key_builtins.h: the script's built-ins for function keys.
#pragma once
#include <cstdint>

int32_t addexectfunckey();
int32_t getcurrentkey();
int32_t changefunckey();
int32_t deletefunckey();
