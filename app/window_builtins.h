// app/window_builtins.h: the script's built-ins for the window, the mouse and
// the keyboard.
// Each is safe without a window: it reads its arguments and changes nothing.
#pragma once
#include <cstdint>

int32_t changewindowname();  // title "Vok - " and the token's text
int32_t fullscreen();        // the mode, as SDL's full-screen flags
int32_t exitgame();          // leaves full screen, shuts down, ends with status 0
int32_t getmousex();
int32_t getmousey();

// Extended.
int32_t iskeydown();  // (scancode): 1 while the key is down as the key scan sees it, else 0
