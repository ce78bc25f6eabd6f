// interpreter/statements.h: runs statements, blocks and calls of script
// functions. A "{" makes a statement run statements until the next "}", and a
// "{" inside opens no level of its own; a loop makes its next pass by leaving
// programPos on its keyword for the block around. The calls of script functions
// that expressions make come here through callFunctionAt (evaluator.h).
#pragma once
#include <cstdint>

#include "interpreter/state.h"

// For the fuzzer and tests: from now on, over all script runs together, at most
// `limit` statements are read; past them the running script ends through
// reportError, as on a script error, so a script's own endless loop ends too.
// Until it is called, and after limitStatements(unlimitedStatements), there is
// no bound.
void limitStatements(uint64_t limit);

// Runs the script function of that name with no arguments; ends the process with
// status 1 when there is none. A script error leaves it through ScriptError.
void callScriptFunction(const char* name);
