// saves/save_builtins.h: the script's built-ins for saved numbers (extended
// table).
#pragma once
#include <cstdint>

int32_t savenumber();  // (slot, value): 0 once the value is on the disk, -1 when it cannot be written
int32_t loadnumber();  // (slot): the value saved last in the slot, 0 for none
