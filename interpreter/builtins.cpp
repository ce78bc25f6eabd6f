#include "interpreter/builtins.h"

#include "interpreter/names.h"

void installBuiltins(const BuiltinEntry* table, size_t count) {
    interp.builtins = BuiltinIndex{table, count};
    indexScriptNames();
}

int findBuiltin(const char* name) {
    const NameEntry* entry = findScriptName(name);
    return entry ? entry->builtin : -1;
}
