// interpreter/builtins.h: the built-in functions that a script's names reach
// before its own functions and variables. The program that binds them hands the
// interpreter its table once, at start-up (interp.builtins).
#pragma once
#include <cstddef>

#include "interpreter/state.h"

// Installs the table of `count` entries (names unique); the table must live
// as long as the interpreter uses it.
void installBuiltins(const BuiltinEntry* table, size_t count);

// The index of the entry with that name, byte for byte, or -1.
int findBuiltin(const char* name);
