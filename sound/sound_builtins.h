// sound/sound_builtins.h: the script's built-ins for sounds. An index that
// names no sound plays nothing and reads as 0.
#pragma once
#include <cstdint>

int32_t loadsound();  // (file name token): the new sound's index, or -1
int32_t playsound();  // (index, volume): plays it once, volume 0..128
int32_t loopsound();  // (index, volume): plays it over and over until it is stopped
int32_t stopsound();  // (index): stops every play of it
int32_t stopallsounds();  // (): stops every sound and the music
