// interpreter/arguments.h: how a built-in reads its own arguments from the
// script text, just after its name. openArguments reads the "(" and gives a
// reader; each argument after the first has one token before it, the
// separator, which is read and not looked at; close reads the ")". A built-in
// acts before or after close as its script contract says.
#pragma once
#include <cstdint>
#include <string>

#include "interpreter/state.h"

struct ArgumentReader {
    int32_t integer();    // one integer expression
    std::string token();  // one token taken whole: a string literal's characters, a name
    const VarRecord& array();  // the name of an array, whole (error when it names none)
    void close();         // reads ")", else error 12, then looks at the next token

    bool separatorDue = false;  // an argument has been read, so a separator comes first
};

ArgumentReader openArguments();  // reads "(", else error 12
