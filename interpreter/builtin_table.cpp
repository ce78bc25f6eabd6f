#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "app/window_builtins.h"
#include "interpreter/builtins.h"
#include "interpreter/console_builtins.h"
#include "scene/picture_builtins.h"
#include "scene/text_builtins.h"
#include "scene/unit_builtins.h"
#include "timers/func_key_builtins.h"
#include "timers/timer_builtins.h"

const BuiltinEntry builtinTable[builtinCount + 1] = {
    {"getche", getche},
    {"putch", putch},
    {"puts", puts},
    {"print", print},
    {"getnum", getnum},
    {"showimage", showimage},
    {"moveimage", moveimage},
    {"getimagex", getimagex},
    {"getimagey", getimagey},
    {"changesizeimage", changesizeimage},
    {"loadimage", loadimage},
    {"createtimer", createtimer},
    {"addexectfunckey", addexectfunckey},
    {"changewindowname", changewindowname},
    {"fullscreen", fullscreen},
    {"pausetimer", pausetimer},
    {"deletetimer", deletetimer},
    {"getlasttimer", getlasttimer},
    {"getcurrenttimer", getcurrenttimer},
    {"getcurrentkey", getcurrentkey},
    {"changefunckey", changefunckey},
    {"deletefunckey", deletefunckey},
    {"exitgame", exitgame},
    {"getmousex", getmousex},
    {"getmousey", getmousey},
    {"changeallfont", changeallfont},
    {"changeallcolorfont", changeallcolorfont},
    {"createtext", createtext},
    {"deletetext", deletetext},
    {"hidetext", hidetext},
    {"getlastgametext", getlastgametext},
    {"movegametext", movegametext},
    {"getgametextx", getgametextx},
    {"getgametexty", getgametexty},
    {"setgametextwh", setgametextwh},
    {"createunit", createunit},
    {"moveunit", moveunit},
    {"getunitx", getunitx},
    {"getunity", getunity},
    {"getlastcreatedunit", getlastcreatedunit},
    {"", nullptr},
};

namespace {

// Every name an expression reads is looked up here before anything else, so the
// table is reached through a small hash index instead of a walk over 40 names.
// The index only narrows the search; the names are still compared byte for byte.
constexpr size_t builtinSlots = 128;  // a power of two, over three times the entries

size_t slotOf(const char* name, size_t length) {
    return (length * 37 + static_cast<unsigned char>(name[0]) * 5 + static_cast<unsigned char>(name[length - 1])) &
           (builtinSlots - 1);
}

struct BuiltinIndex {
    int8_t entry[builtinSlots];  // an index into builtinTable, or -1 for a free slot
    size_t shortest, longest;    // no shorter or longer name can be a built-in
};

BuiltinIndex makeBuiltinIndex() {
    BuiltinIndex index{};
    index.shortest = SIZE_MAX;
    std::fill(std::begin(index.entry), std::end(index.entry), int8_t{-1});
    for (int i = 0; builtinTable[i].handler; ++i) {
        size_t length = std::strlen(builtinTable[i].name);
        index.shortest = std::min(index.shortest, length);
        index.longest = std::max(index.longest, length);
        size_t slot = slotOf(builtinTable[i].name, length);
        while (index.entry[slot] >= 0) slot = (slot + 1) & (builtinSlots - 1);
        index.entry[slot] = static_cast<int8_t>(i);
    }
    return index;
}

const BuiltinIndex builtinIndex = makeBuiltinIndex();

}  // namespace

int findBuiltin(const char* name) { return findBuiltin(name, std::strlen(name)); }

int findBuiltin(const char* name, size_t length) {
    if (length < builtinIndex.shortest || length > builtinIndex.longest) return -1;
    for (size_t slot = slotOf(name, length); builtinIndex.entry[slot] >= 0; slot = (slot + 1) & (builtinSlots - 1)) {
        int entry = builtinIndex.entry[slot];
        if (std::strcmp(builtinTable[entry].name, name) == 0) return entry;
    }
    return -1;
}
