// app/run_clock_builtins.h: the script's built-ins for the clock and random
// numbers (extended table).
#pragma once
#include <cstdint>

int32_t getrandom();      // (n): a number in 0..n-1, 0 for n below 1
int32_t setrandomseed();  // (s): the numbers after it are the same for the same s
int32_t gettime();        // (): milliseconds since the game started
int32_t getframetime();   // (): milliseconds between the last two frames
