#include "timers/func_keys.h"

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

// Joins neighbouring runs of one name, as binding them one after another would.
static void joinRuns(FuncKey& list) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (kept > 0 && list[kept - 1].name == list[i].name) {
            list[kept - 1].count += list[i].count;
            continue;
        }
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

void addKeyBinding(int32_t code, const std::string& name) {
    if (!isScannedKey(code)) return;
    FuncKey& list = timers.funcKeys[listKey(code)];
    if (!list.empty() && list.back().name == name)
        ++list.back().count;
    else if (list.size() < maxBindingRuns)
        list.push_back({name, 1});
    else
        return;
    timers.keyHasBindings[code] = true;
}

void renameKeyBindings(int32_t code, const std::string& oldName, const std::string& newName) {
    FuncKey* list = boundList(code);
    if (!list) return;
    for (BindingRun& run : *list)
        if (run.name == oldName) run.name = newName;
    joinRuns(*list);
}

void removeKeyBinding(int32_t code, const std::string& name) {
    FuncKey* list = boundList(code);
    if (!list) return;
    auto last = std::find_if(list->rbegin(), list->rend(), [&name](const BindingRun& run) { return run.name == name; });
    if (last == list->rend()) return;
    if (list->size() == 1 && list->front().count == 1) {
        timers.keyHasBindings[code] = false;
        list->clear();
    } else if (--last->count == 0) {
        list->erase(std::next(last).base());
        joinRuns(*list);
    }
}

// The name at that position of the list, counted in binding order; null past
// its end.
static const std::string* nameAt(const FuncKey& list, uint64_t position) {
    for (const BindingRun& run : list) {
        if (position < run.count) return &run.name;
        position -= run.count;
    }
    return nullptr;
}

// Calls the key's bindings in order. The list is taken afresh at every position,
// so a called function that changes it changes the rest of this run.
static void runKeyBindings(int32_t code) {
    // The flag is looked at once; the list, which codes k and k + 256 share, at
    // every position.
    if (!boundList(code)) return;
    for (uint64_t position = 0;; ++position) {
        const std::string* bound = nameAt(timers.funcKeys[listKey(code)], position);
        if (!bound) return;
        timers.currentKey = code;
        // A copy: the function may change the list and free the name.
        const std::string name = *bound;
        callScriptFunction(name.c_str());
    }
}

void runHeldKeys(const uint8_t* state, int count) {
    if (!state) return;
    const int codes = std::min(count, scannedKeyCount);
    for (int code = 0; code < codes; ++code)
        if (state[code]) runKeyBindings(code);
}
