// interpreter/builtins.h: the built-in functions that a script's names reach
// before its own functions and variables, and the extended ones, which a name
// reaches only where nothing else answers to it. The program that binds them
// hands the interpreter its tables once, at start-up (interp.builtins).
#pragma once
#include <cstddef>

#include "interpreter/state.h"

// Installs the table of `count` entries (names unique); the table must live
// as long as the interpreter uses it.
void installBuiltins(const BuiltinEntry* table, size_t count);

// The second table: names reached only where a name is no classic built-in,
// no script function and no variable (where "None variable" would be
// reported), so that no script that runs without it changes. Its names are
// unique and none is in the first table; it must live as long as the first.
void installExtendedBuiltins(const BuiltinEntry* table, size_t count);

// The index of the entry with that name, byte for byte, or -1.
int findBuiltin(const char* name);
// The same in the extended table.
int findExtendedBuiltin(const char* name);
