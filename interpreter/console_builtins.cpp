#include "interpreter/console_builtins.h"

int32_t getche() { return 0; }
int32_t putch() { return 0; }
int32_t puts() { return 0; }
int32_t print() { return 0; }
int32_t getnum() { return 0; }
