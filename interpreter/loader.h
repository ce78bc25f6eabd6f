// interpreter/loader.h: brings the script into the interpreter and pre-scans it
// once for the functions and global variables declared at the outer level
// (interp.script).
#pragma once
#include <string_view>

#include "interpreter/state.h"

// Reads the file and pre-scans it; false (with the reason printed) when it fails.
bool loadScript(const char* path);
// Loads the script at that path as loadScript does, printing what it prints,
// while a script runs, and puts the running one back as it was, to its reading
// position and its calls; whether the script loaded.
bool scriptLoadsAside(const char* path);
// The same from a text in memory, for tests, benchmarks and the fuzzer.
bool loadScriptText(std::string_view text);

// The start of the first function of that name, byte for byte, or nullptr.
const char* findFunctionStart(const char* name);
// The same for the entry of a name in the index (null: none). Inline, since
// every name an expression reads may be a function.
inline const char* functionStartOf(const NameEntry* entry) {
    return entry && entry->function >= 0 ? interp.script.functions[static_cast<size_t>(entry->function)].start : nullptr;
}
