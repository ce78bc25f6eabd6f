// interpreter/names.h: the index of the names an expression may stand for:
// the installed built-ins of both tables and the functions and globals of the
// loaded script.
// The tables stay as they are, in the order of the text; the index gives for a
// name its built-in and the first function and the first global of that name
// in that order, as a search from the start of each table would.
#pragma once

#include "interpreter/state.h"

// Makes the index of the built-ins and the script's tables as they are now.
void indexScriptNames();
// The entry of the current token's text, or null when neither table has it.
const NameEntry* findTokenName();
// The same for any name, byte for byte. An empty name has none.
const NameEntry* findScriptName(const char* name);
