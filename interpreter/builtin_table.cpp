#include <cstring>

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

int findBuiltin(const char* name) {
    for (int i = 0; builtinTable[i].handler; ++i)
        if (std::strcmp(builtinTable[i].name, name) == 0) return i;
    return -1;
}
