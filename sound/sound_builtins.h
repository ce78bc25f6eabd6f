// sound/sound_builtins.h: the script's built-ins for sounds. An index that
// names no sound plays nothing and reads as 0.
#pragma once
#include <cstdint>

int32_t loadsound();  // (file name token): the new sound's index, or -1
int32_t playsound();  // (index, volume): plays it once, volume 0..128
