/*
 * Stores the two built-in tables in interp.builtins, calling indexScriptNames after each change,
 * and answers lookups by name from the entries findScriptName gives.
 */
#include "interpreter/builtins.h"

#include "interpreter/names.h"

void installBuiltins(const BuiltinEntry* table, size_t count) {
    interp.builtins.table = table;
    interp.builtins.count = count;
    indexScriptNames();
}

void installExtendedBuiltins(const BuiltinEntry* table, size_t count) {
    interp.builtins.extended = table;
    interp.builtins.extendedCount = count;
    indexScriptNames();
}

int findBuiltin(const char* name) {
    const NameEntry* entry = findScriptName(name);
    // An entry alone does not make a built-in: a script function's name can have one too, with a
    // negative index here.
    return entry ? entry->builtin : -1;
}

int findExtendedBuiltin(const char* name) {
    const NameEntry* entry = findScriptName(name);
    return entry ? entry->extended : -1;
}
