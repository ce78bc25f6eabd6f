// timers/click_builtins.h: the script's built-ins for the click functions
// (extended table).
#pragma once
#include <cstdint>

int32_t setclickfunc();       // (function name token): "" for none
int32_t setrightclickfunc();  // (function name token): "" for none
