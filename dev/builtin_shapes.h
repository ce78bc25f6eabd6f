// dev/builtin_shapes.h: how each built-in reads its arguments, which the checks
// need to tell a value from a name given as a token.
#pragma once
#include <string>
#include <string_view>

// One letter per argument:
//   i  an integer expression
//   t  a token taken as written: a file, a text, a title
//   f  a token that names a script function (a timer's or a key's)
//   g  the same, or "" for none (a click's)
//   s  a string literal only (puts)
//   v  a string literal or an integer expression (print)
//   a  the name of an array alone (length)
// "raw": the built-in reads no arguments and passes the text up to the next ")"
// (getche, getnum); "paren": one parenthesized expression (putch).
struct BuiltinShape {
    const char* name;
    const char* arguments;
};

// The shape of the built-in of that name (lower case), or null.
const BuiltinShape* builtinShape(std::string_view name);
// Every built-in, in the order of the interpreter's table; ended by a null name.
extern const BuiltinShape builtinShapes[];
// The same for the extended built-ins, which a name reaches only when it is
// no built-in, function or variable.
const BuiltinShape* extendedBuiltinShape(std::string_view name);
extern const BuiltinShape extendedBuiltinShapes[];
