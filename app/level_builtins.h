// app/level_builtins.h: the script's built-ins for the game's levels
// (extended table).
#pragma once
#include <cstdint>

int32_t gotolevel();  // (n): 0, and level n starts once the calling code returns; -1 when it does not load
int32_t getlevel();   // (): the number of the level that runs, 1 at start
