// app/window_builtins.h: the script's built-ins for the window and the mouse.
#pragma once
#include <cstdint>

int32_t changewindowname();
int32_t fullscreen();
int32_t exitgame();
int32_t getmousex();
int32_t getmousey();
