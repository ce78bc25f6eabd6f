// app/builtin_table.h: the table of the program's built-in functions, from the
// console, the scene, the timers and keys, and the window.
#pragma once

// Hands the whole table to the interpreter; start-up and resetRun call it.
void installBuiltinTable();
