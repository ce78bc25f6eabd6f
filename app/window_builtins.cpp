#include "app/window_builtins.h"

int32_t changewindowname() { return 0; }
int32_t fullscreen() { return 0; }
int32_t exitgame() { return 0; }
int32_t getmousex() { return 0; }
int32_t getmousey() { return 0; }
