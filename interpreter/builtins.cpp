#include "interpreter/builtins.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

static size_t slotOf(const char* name, size_t length) {
    return (length * 37 + static_cast<unsigned char>(name[0]) * 5 + static_cast<unsigned char>(name[length - 1])) &
           (builtinSlots - 1);
}

void installBuiltins(const BuiltinEntry* table, size_t count) {
    // The slots hold indices of eight bits and need room to spare.
    if (count > maxBuiltins) std::abort();
    BuiltinIndex& index = interp.builtins;
    index = BuiltinIndex{};
    index.table = table;
    index.count = count;
    std::fill(std::begin(index.slots), std::end(index.slots), int8_t{-1});
    for (size_t i = 0; i < count; ++i) {
        size_t length = std::strlen(table[i].name);
        index.shortest = std::min(index.shortest, length);
        index.longest = std::max(index.longest, length);
        size_t slot = slotOf(table[i].name, length);
        while (index.slots[slot] >= 0) slot = (slot + 1) & (builtinSlots - 1);
        index.slots[slot] = static_cast<int8_t>(i);
    }
}

int findBuiltin(const char* name) { return findBuiltin(name, std::strlen(name)); }

int findBuiltin(const char* name, size_t length) {
    const BuiltinIndex& index = interp.builtins;
    if (length < index.shortest || length > index.longest) return -1;
    for (size_t slot = slotOf(name, length); index.slots[slot] >= 0; slot = (slot + 1) & (builtinSlots - 1)) {
        int entry = index.slots[slot];
        if (std::strcmp(index.table[entry].name, name) == 0) return entry;
    }
    return -1;
}
