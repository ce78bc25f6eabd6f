// app/gamepad_builtins.h: the script's built-ins for game controllers. A pad,
// button or axis number that names none reads 0.
#pragma once
#include <cstdint>

int32_t getpadcount();      // (): the pads plugged in now
int32_t ispadbuttondown();  // (pad, button): 1 while the button is down
int32_t getpadaxis();       // (pad, axis): -32768..32767
