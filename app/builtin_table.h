// app/builtin_table.h: the tables of the program's built-in functions, from the
// console, the scene, the timers and keys, and the window: the classic table
// and the extended one, whose names a script reaches only where it has nothing
// else of that name.
#pragma once
#include <cstddef>

#include "interpreter/state.h"

// Hands both tables to the interpreter; start-up and resetRun call it.
void installBuiltinTable();

// A table as (first entry, count), for the tools and tests that list the names.
struct BuiltinList {
    const BuiltinEntry* entries;
    size_t count;
};
BuiltinList classicBuiltins();
BuiltinList extendedBuiltins();
