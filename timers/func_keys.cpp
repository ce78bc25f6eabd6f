#include "timers/func_keys.h"

#include <SDL.h>

#include <algorithm>

#include "interpreter/statements.h"
#include "timers/timers.h"

static uint8_t listKey(int32_t code) { return static_cast<uint8_t>(code & 0xff); }

static bool isScannedKey(int32_t code) { return code >= 0 && code < scannedKeyCount; }

// The key's list when its flag is set, else null.
static FuncKey* boundList(int32_t code) {
    if (!isScannedKey(code) || !timers.keyHasBindings[code]) return nullptr;
    auto entry = timers.funcKeys.find(listKey(code));
    return entry == timers.funcKeys.end() ? nullptr : &entry->second;
}

void addKeyBinding(int32_t code, const std::string& name) {
    if (!isScannedKey(code)) return;
    timers.funcKeys[listKey(code)].push_back(name);
    timers.keyHasBindings[code] = true;
}

void renameKeyBindings(int32_t code, const std::string& oldName, const std::string& newName) {
    if (FuncKey* list = boundList(code)) std::replace(list->begin(), list->end(), oldName, newName);
}

void removeKeyBinding(int32_t code, const std::string& name) {
    FuncKey* list = boundList(code);
    if (!list) return;
    auto last = std::find(list->rbegin(), list->rend(), name);
    if (last == list->rend()) return;
    if (list->size() == 1) {
        timers.keyHasBindings[code] = false;
        list->clear();
    } else {
        list->erase(std::next(last).base());
    }
}

// Calls the key's bindings in order. The list is taken afresh at every position,
// so a called function that changes it changes the rest of this run.
static void runKeyBindings(int32_t code) {
    // The flag is looked at once; the list, which codes k and k + 256 share, at
    // every position.
    if (!boundList(code)) return;
    for (size_t position = 0;; ++position) {
        const FuncKey& list = timers.funcKeys[listKey(code)];
        if (position >= list.size()) return;
        timers.currentKey = code;
        // A copy: the function may change the list and free the name.
        const std::string name = list[position];
        callScriptFunction(name.c_str());
    }
}

void runHeldKeys(const uint8_t* state, int count) {
    if (!state) return;
    const int codes = std::min(count, scannedKeyCount);
    for (int code = 0; code < codes; ++code)
        if (state[code]) runKeyBindings(code);
}

void scanHeldKeys() {
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    runHeldKeys(state, count);
}
