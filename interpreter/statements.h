// interpreter/statements.h: runs statements, blocks and calls of script
// functions. A "{" makes a statement run statements until the next "}", and a
// "{" inside opens no level of its own; a loop makes its next pass by leaving
// programPos on its keyword for the block around. The calls of script functions
// that expressions make come here through callFunctionAt (evaluator.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "interpreter/state.h"

// For the fuzzer and tests: from now on, over all script runs together, at most
// `limit` statements are read; past them the running script ends through
// reportError, as on a script error, so a script's own endless loop ends too.
// Until it is called, and after limitStatements(unlimitedStatements), there is
// no bound.
void limitStatements(uint64_t limit);

// A stop of the running script asked from outside it (Ctrl-C, the window
// closed). requestStop is safe in a signal handler and on any thread. Running
// script code leaves at its next look, which comes every statementsPerLook
// statements, and a wait for the console at once, both by throwing
// ScriptStopped, which the program turns into a quit. A stop stays requested.
constexpr uint64_t statementsPerLook = 256;
struct ScriptStopped {};
void requestStop();
bool stopRequested();
// A function of the program that running script code calls at every look, and
// a wait for the console while it waits, for stop requests that the program has
// to look for itself; null for none.
void setStatementCheckpoint(void (*checkpoint)());
// That look: calls the checkpoint, then leaves through ScriptStopped when a
// stop was requested.
void lookForStop();

// Runs the script function of that name with no arguments; ends the process with
// status 1 when there is none. A script error leaves it through ScriptError.
// The name is read before the function runs, never after, so what the function
// does may free it.
void callScriptFunction(const char* name);
// Where a script function was found, for a caller that calls it by the same
// name again and again (a timer): it holds while no table of names has been
// made since, and the call with it looks the name up only after one has. The
// call is done with it, as with the name, before the function runs.
struct ScriptFunction {
    const char* start = nullptr;    // findFunctionStart's answer; null before the first look
    size_t nameLength = 0;          // of the name looked up
    uint64_t nameTableChanges = 0;  // InterpreterState::nameTableChanges at that look
};
void callScriptFunction(const char* name, ScriptFunction& found);
// For a program that shows a missing function instead of ending on it: the
// handler runs instead of the message and the end, and must leave by an
// exception of its own. Null (the default) restores the end.
void setMissingFunctionHandler(void (*handler)(const char* name));

// Asks that the script run going on end once the function that the program
// called returns: callScriptFunction then leaves through ScriptRunEnded
// instead of returning, so that nothing else the same event or tick would
// call runs after it. The function itself goes on to its end.
struct ScriptRunEnded {};
void endRunAfterCall();
