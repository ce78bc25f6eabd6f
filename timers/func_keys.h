// timers/func_keys.h: script functions bound to keys of the keyboard, run while
// their key is held, on every keyboard event.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Key codes are SDL scancodes; the scan looks at codes 0 to 299 only.
constexpr int scannedKeyCount = 300;

// A stretch of one key's list in which one name stands `count` times in a row.
struct BindingRun {
    std::string name;
    uint64_t count;  // at least 1
    bool operator==(const BindingRun& other) const { return name == other.name && count == other.count; }
};
// The names bound to one key, in binding order; a name may stand more than
// once. Repeats in a row are kept as one run with its count: a binding that
// binds itself again whenever it runs, for as long as its key is held, makes a
// count grow, not the list.
using FuncKey = std::vector<BindingRun>;

// The most runs in one key's list, far beyond what a game binds, so that a
// script binding in an endless loop stays within bounded memory.
constexpr size_t maxBindingRuns = 4096;

// Codes outside 0 to 299 have no flag: the three changes below ignore them.
// Appends a binding to the key's list. A name other than the last one's, in a
// list of maxBindingRuns runs, is not bound and changes nothing.
void addKeyBinding(int32_t code, const std::string& name);
// Renames every binding of the key named oldName, in place.
void renameKeyBindings(int32_t code, const std::string& oldName, const std::string& newName);
// Removes the last binding of the key named name; removing the only name of the
// list clears the key's flag.
void removeKeyBinding(int32_t code, const std::string& name);

// Runs the bindings of every held key in ascending code order, given a keyboard
// state of `count` entries indexed by scancode; the main loop calls it on every
// key event, with the keys as that event leaves them.
void runHeldKeys(const uint8_t* state, int count);
