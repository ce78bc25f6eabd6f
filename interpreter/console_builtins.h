// interpreter/console_builtins.h: the script's built-ins for the console.
#pragma once
#include <cstdint>

int32_t getche();
int32_t putch();
int32_t puts();
int32_t print();
int32_t getnum();
