// app/extended_table.cpp: the built-ins added after the classic set. A script
// reaches one only by a name that is no classic built-in, none of its
// functions and none of its variables, so a script that has a name of this
// table for its own keeps it. The order is that of the names' coming.
#include <iterator>

#include "app/builtin_table.h"
#include "app/gamepad_builtins.h"
#include "app/level_builtins.h"
#include "app/run_clock_builtins.h"
#include "app/window_builtins.h"
#include "interpreter/array_builtins.h"
#include "saves/save_builtins.h"
#include "scene/picture_builtins.h"
#include "scene/shape_builtins.h"
#include "scene/text_builtins.h"
#include "scene/unit_builtins.h"
#include "sound/sound_builtins.h"
#include "timers/click_builtins.h"
#include "timers/frame_builtins.h"

static constexpr BuiltinEntry extendedTable[] = {
    {"getrandom", getrandom},
    {"setrandomseed", setrandomseed},
    {"gettime", gettime},
    {"changetext", changetext},
    {"changetextnumber", changetextnumber},
    {"deleteunit", deleteunit},
    {"deleteimage", deleteimage},
    {"iskeydown", iskeydown},
    {"setclickfunc", setclickfunc},
    {"setrightclickfunc", setrightclickfunc},
    {"getselectedcount", getselectedcount},
    {"isunitselected", isunitselected},
    {"isunitmoving", isunitmoving},
    {"loadsound", loadsound},
    {"playsound", playsound},
    {"loopsound", loopsound},
    {"stopsound", stopsound},
    {"stopallsounds", stopallsounds},
    {"setunitspeed", setunitspeed},
    {"setarrivefunc", setarrivefunc},
    {"getarrivedunit", getarrivedunit},
    {"setformation", setformation},
    {"createrect", createrect},
    {"createline", createline},
    {"setshapecolor", setshapecolor},
    {"setshapefilled", setshapefilled},
    {"moveshape", moveshape},
    {"resizeshape", resizeshape},
    {"showshape", showshape},
    {"deleteshape", deleteshape},
    {"getpadcount", getpadcount},
    {"ispadbuttondown", ispadbuttondown},
    {"getpadaxis", getpadaxis},
    {"settextcolor", settextcolor},
    {"fittext", fittext},
    {"rotateimage", rotateimage},
    {"flipimage", flipimage},
    {"setimageframe", setimageframe},
    {"setimagealpha", setimagealpha},
    {"setunitimage", setunitimage},
    {"length", length},
    {"gotolevel", gotolevel},
    {"getlevel", getlevel},
    {"savenumber", savenumber},
    {"loadnumber", loadnumber},
    {"setframefunc", setframefunc},
    {"getframetime", getframetime},
};

BuiltinList extendedBuiltins() { return {extendedTable, std::size(extendedTable)}; }
