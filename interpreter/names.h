// interpreter/names.h: the index of the names an expression may stand for:
// the installed built-ins of both tables and the functions and globals of the
// loaded script.
// The tables stay as they are, in the order of the text; the index gives for a
// name its built-in and the first function and the first global of that name
// in that order, as a search from the start of each table would.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interpreter/state.h"
#include "interpreter/words.h"

// Makes the index of the built-ins and the script's tables as they are now.
void indexScriptNames();
// Empties the index to its four free slots, while the tables it points into
// are made again.
void clearScriptNames();

// headMask[n] keeps the first n bytes of a word, all 8 from 8 on.
inline constexpr uint64_t headMask[9] = {0,
                                         0xFF,
                                         0xFFFF,
                                         0xFFFFFF,
                                         0xFFFFFFFF,
                                         0xFFFFFFFFFF,
                                         0xFFFFFFFFFFFF,
                                         0xFFFFFFFFFFFFFF,
                                         ~0ull};

// The slot a name's mixed bytes lead to first: the top bits of a multiplication.
inline size_t firstNameSlot(uint64_t mixed) {
    return static_cast<size_t>((mixed * 0xFF51AFD7ED558CCDull) >> interp.script.nameShift);
}

// findTokenName for a name of more than 8 bytes, or the empty token.
const NameEntry* findLongTokenName();

// The entry of the current token's text, or null when neither table has it.
// Most names an expression reads are 8 bytes long at most: their first word
// is the whole name, and its head tells it from every other name and from a
// free slot, whose head is zero. Inline, since every name an expression
// reads that is no local of the running call is looked up here.
inline const NameEntry* findTokenName() {
    const LexerState& lexer = interp.lexer;
    static_assert(sizeof(lexer.tokenText) >= 8, "names are read 8 bytes at a time");
    size_t length = lexer.tokenLength;
    if (length - 1 >= 8) return findLongTokenName();
    uint64_t head = eightBytesAt(lexer.tokenText) & headMask[length];
    const NameEntry* names = interp.script.names.data();
    for (size_t slot = firstNameSlot(head);; slot = (slot + 1) & interp.script.nameMask) {
        const NameEntry& entry = names[slot];
        if (entry.head == head) return &entry;
        if (!entry.name) return nullptr;
    }
}
// The same for any name, byte for byte. An empty name has none.
const NameEntry* findScriptName(const char* name);
