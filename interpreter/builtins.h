// interpreter/builtins.h: the table of the 40 built-in functions and the helpers
// with which a handler reads its own arguments from the script text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

using BuiltinHandler = int32_t (*)();

struct BuiltinEntry {
    const char* name;
    BuiltinHandler handler;
};

constexpr int builtinCount = 40;
extern const BuiltinEntry builtinTable[builtinCount + 1];  // ended by an empty name

// The index of the entry with that name, byte for byte, or -1.
int findBuiltin(const char* name);
int findBuiltin(const char* name, size_t length);  // length: the name's strlen

void openArguments();          // reads "(", else error 12
int32_t intArgument();         // one integer expression
std::string tokenArgument();   // one token taken whole: a string literal's characters, a name
void skipSeparator();          // the token between two arguments, not looked at
void closeArguments();         // reads ")", else error 12, then looks at the next token
