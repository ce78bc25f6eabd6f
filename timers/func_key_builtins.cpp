#include "timers/func_key_builtins.h"

int32_t addexectfunckey() { return 0; }
int32_t getcurrentkey() { return 0; }
int32_t changefunckey() { return 0; }
int32_t deletefunckey() { return 0; }
