#include "dev/builtin_shapes.h"

// For createtimer, "iif" means two integer expressions and then a function's name; an empty string
// means no arguments. "raw" and "paren" are whole words, not rows of letters.
const BuiltinShape builtinShapes[] = {
    {"getche", "raw"},
    {"putch", "paren"},
    {"puts", "s"},
    {"print", "v"},
    {"getnum", "raw"},
    {"showimage", "ii"},
    {"moveimage", "iii"},
    {"getimagex", "i"},
    {"getimagey", "i"},
    {"changesizeimage", "iii"},
    {"loadimage", "t"},
    {"createtimer", "iif"},
    {"addexectfunckey", "iif"},
    {"changewindowname", "t"},
    {"fullscreen", "i"},
    {"pausetimer", "ii"},
    {"deletetimer", "i"},
    {"getlasttimer", ""},
    {"getcurrenttimer", ""},
    {"getcurrentkey", ""},
    {"changefunckey", "itf"},
    {"deletefunckey", "it"},
    {"exitgame", ""},
    {"getmousex", ""},
    {"getmousey", ""},
    {"changeallfont", "ti"},
    {"changeallcolorfont", "iii"},
    {"createtext", "tiiii"},
    {"deletetext", "i"},
    {"hidetext", "ii"},
    {"getlastgametext", ""},
    {"movegametext", "iii"},
    {"getgametextx", "i"},
    {"getgametexty", "i"},
    {"setgametextwh", "iii"},
    {"createunit", "iii"},
    {"moveunit", "iii"},
    {"getunitx", "i"},
    {"getunity", "i"},
    {"getlastcreatedunit", ""},
    {nullptr, nullptr},
};

const BuiltinShape extendedBuiltinShapes[] = {
    {"getrandom", "i"},
    {"setrandomseed", "i"},
    {"gettime", ""},
    {"changetext", "it"},
    {"changetextnumber", "ii"},
    {"deleteunit", "i"},
    {"deleteimage", "i"},
    {"iskeydown", "i"},
    {"setclickfunc", "g"},
    {"setrightclickfunc", "g"},
    {"getselectedcount", ""},
    {"isunitselected", "i"},
    {"isunitmoving", "i"},
    {"loadsound", "t"},
    {"playsound", "ii"},
    {"loopsound", "ii"},
    {"stopsound", "i"},
    {"stopallsounds", ""},
    {"setunitspeed", "ii"},
    {"setarrivefunc", "g"},
    {"getarrivedunit", ""},
    {"setformation", "i"},
    {nullptr, nullptr},
};

// The comparison is exact, case included, so a name not yet in lower case finds nothing.
static const BuiltinShape* shapeIn(const BuiltinShape* shapes, std::string_view name) {
    for (const BuiltinShape* shape = shapes; shape->name; ++shape)
        if (name == shape->name) return shape;
    return nullptr;
}

const BuiltinShape* builtinShape(std::string_view name) { return shapeIn(builtinShapes, name); }
const BuiltinShape* extendedBuiltinShape(std::string_view name) { return shapeIn(extendedBuiltinShapes, name); }
