// app/builtin_table.cpp: every classic built-in of the program under its
// script name. The order is part of the program: a name's index is its place
// here.
#include "app/builtin_table.h"

#include <iterator>

#include "app/window_builtins.h"
#include "interpreter/builtins.h"
#include "interpreter/console_builtins.h"
#include "scene/picture_builtins.h"
#include "scene/text_builtins.h"
#include "scene/unit_builtins.h"
#include "timers/func_key_builtins.h"
#include "timers/timer_builtins.h"

// An index follows from the place alone: getche is 0, putch 1, puts 2. A name added at the end
// leaves the earlier indices as they are, while one inserted or removed in the middle shifts all
// that come after it.
static constexpr BuiltinEntry builtinTable[] = {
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
};

// Hands out a pointer into the static table, not a copy, so the list stays valid for the whole run
// and there is nothing to free.
BuiltinList classicBuiltins() { return {builtinTable, std::size(builtinTable)}; }

void installBuiltinTable() {
    // The count is taken from the array itself, so a new entry needs no other change here.
    installBuiltins(builtinTable, std::size(builtinTable));
    // Only the pointer and the count are held in this local; the entries themselves live
    // elsewhere.
    const BuiltinList extended = extendedBuiltins();
    // These go in through their own call, which keeps them apart from the classic names.
    installExtendedBuiltins(extended.entries, extended.count);
}
