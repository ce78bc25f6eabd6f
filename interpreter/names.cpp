#include "interpreter/names.h"

#include <cstdint>
#include <cstring>

#include "interpreter/variables.h"
#include "interpreter/words.h"

static ScriptTables& script = interp.script;

namespace {

// What a name is looked up by, of a name with at least 8 bytes readable from
// its start: its first eight bytes (those of the name only), of a longer name
// its last eight, and its slot, from those mixed by a multiplication whose
// top bits pick the slot.
struct NameKey {
    uint64_t head;
    uint64_t tail;
    size_t length;
    size_t slot;
};

// The head of a longer name leaves out its eighth byte, which its tail
// holds up to 15 bytes.
NameKey keyOf(const char* name, size_t length) {
    if (length <= 8) {
        uint64_t head = eightBytesAt(name) & headMask[length];
        return {head, 0, length, firstNameSlot(head)};
    }
    uint64_t first = eightBytesAt(name);
    uint64_t tail = eightBytesAt(name + length - 8);
    uint64_t mixed = first ^ (tail * 0x9E3779B97F4A7C15ull + length);
    return {first << 8, tail, length, firstNameSlot(mixed)};
}

// Whether a name of 16 bytes or more, whose head, tail and length are an
// entry's, is that entry's name.
[[gnu::noinline]] bool sameMiddle(const NameEntry& entry, const char* name) {
    return sameName(entry.name + 7, name + 7);
}

// The slot of that name: its entry, or the free slot where it would go. A
// head and a tail together are every byte of a name of up to 15 bytes.
NameEntry& slotOf(const char* name, const NameKey& key) {
    NameEntry* names = script.names.data();
    for (size_t slot = key.slot;; slot = (slot + 1) & script.nameMask) {
        NameEntry& entry = names[slot];
        if (!entry.name) return entry;
        if (entry.head == key.head && entry.tail == key.tail && entry.length == key.length &&
            (key.length < 16 || sameMiddle(entry, name)))
            return entry;
    }
}

// A name copied where 8 bytes can be read from any of its bytes. A name
// longer than a token is no name that can be looked up.
struct PaddedName {
    char bytes[maxTokenLength + 1 + 8] = {};
    size_t length;
    explicit PaddedName(const char* name) : length(std::strlen(name)) {
        if (length <= static_cast<size_t>(maxTokenLength)) std::memcpy(bytes, name, length);
    }
    bool fits() const { return length > 0 && length <= static_cast<size_t>(maxTokenLength); }
};

// The entry of a name of a table, made when the name is new; null for a name
// that cannot be looked up.
NameEntry* enter(const char* name) {
    PaddedName padded(name);
    if (!padded.fits()) return nullptr;
    NameKey key = keyOf(padded.bytes, padded.length);
    NameEntry& entry = slotOf(padded.bytes, key);
    if (!entry.name) {
        entry.head = key.head;
        entry.tail = key.tail;
        entry.length = key.length;
        entry.name = name;
    }
    return &entry;
}

}  // namespace

void clearScriptNames() {
    script.names.assign(4, NameEntry{});
    script.nameShift = 62;
    script.nameMask = 3;
}

void indexScriptNames() {
    ++interp.nameTableChanges;
    // A quarter of the slots used at most, so that a name that is not there
    // is mostly told so by its first slot.
    size_t slots = 4;
    script.nameShift = 62;
    const BuiltinIndex& builtins = interp.builtins;
    while (slots < 4 * (builtins.count + builtins.extendedCount + script.functions.size() + script.globals.size())) {
        slots *= 2;
        --script.nameShift;
    }
    script.names.assign(slots, NameEntry{});
    script.nameMask = slots - 1;
    for (size_t i = 0; i < builtins.count; ++i)
        if (NameEntry* entry = enter(builtins.table[i].name)) entry->builtin = static_cast<int32_t>(i);
    for (size_t i = 0; i < builtins.extendedCount; ++i)
        if (NameEntry* entry = enter(builtins.extended[i].name)) entry->extended = static_cast<int32_t>(i);
    // Only the first record of a name is entered, so the first in table order wins.
    for (size_t i = 0; i < script.functions.size(); ++i) {
        NameEntry* entry = enter(script.functions[i].name);
        if (entry && entry->function < 0) entry->function = static_cast<int32_t>(i);
    }
    // A global with an empty name matches nothing, and enter() leaves it out.
    for (size_t i = 0; i < script.globals.size(); ++i) {
        NameEntry* entry = enter(script.globals[i].name);
        if (entry && entry->global < 0) entry->global = static_cast<int32_t>(i);
    }
    // The globals stay where they are until the next load makes the index again.
    for (NameEntry& entry : script.names)
        if (entry.global >= 0 && isPlainName(&entry) && !script.globals[static_cast<size_t>(entry.global)].array)
            entry.plainGlobal = &script.globals[static_cast<size_t>(entry.global)];
}

const NameEntry* findLongTokenName() {
    const LexerState& lexer = interp.lexer;
    if (lexer.tokenLength == 0) return nullptr;
    const NameEntry& entry = slotOf(lexer.tokenText, keyOf(lexer.tokenText, lexer.tokenLength));
    return entry.name ? &entry : nullptr;
}

const NameEntry* findScriptName(const char* name) {
    PaddedName padded(name);
    if (!padded.fits()) return nullptr;
    const NameEntry& entry = slotOf(padded.bytes, keyOf(padded.bytes, padded.length));
    return entry.name ? &entry : nullptr;
}
