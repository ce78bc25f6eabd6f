#include "timers/func_keys.h"

void scanHeldKeys() {}
