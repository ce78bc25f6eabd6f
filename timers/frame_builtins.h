// timers/frame_builtins.h: the script's built-in for the frame function
// (extended table).
#pragma once
#include <cstdint>

int32_t setframefunc();  // (function name token): "" for none
