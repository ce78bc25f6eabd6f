// interpreter/arguments.h: how a built-in reads its own arguments from the
// script text, just after its name.
#pragma once
#include <cstdint>
#include <string>

void openArguments();          // reads "(", else error 12
int32_t intArgument();         // one integer expression
std::string tokenArgument();   // one token taken whole: a string literal's characters, a name
void skipSeparator();          // the token between two arguments, not looked at
void closeArguments();         // reads ")", else error 12, then looks at the next token
