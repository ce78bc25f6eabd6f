// interpreter/statements.h: runs statements, blocks and calls of script
// functions, with the local variable stack and the call stack.
#pragma once
#include <cstdint>

#include "interpreter/loader.h"

constexpr int maxLocalVariables = 200;
constexpr int maxCallDepth = 100;

// The local variables of all running calls: arguments and declarations are
// pushed; a call's entries are dropped when it returns (error 16 when full).
extern VarRecord localVariables[maxLocalVariables];
extern int32_t localTop;
// One entry per running call of a script function: the localTop at which its
// arguments begin, its frame base (error 10 when full).
extern int32_t callFrames[maxCallDepth];
extern int32_t callDepth;
extern int32_t returnValue;  // kept from the last return statement that ran

// Runs one statement; a "{" makes it run statements until the next "}", and a
// "{" inside opens no level of its own. Returns at the end of the text.
void runBlock();
// The control statements, each called with its keyword just read. A loop makes
// its next pass by leaving programPos on its keyword for the block around.
void runIf();
void runWhile();
void runDo();
void runFor();
// Reads over one block without running it: its first token is taken as the "{".
void skipBlock();
// One declaration list at programPos, the type keyword first.
void declareLocalVariables();
void pushLocalVariable(const VarRecord& record);
void pushCallFrame(int32_t base);
int32_t popCallFrame();  // gives the frame base of the call that ends
// Reads "(" and the arguments, evaluated left to right in the caller's scope,
// and pushes them as nameless locals with the first on top.
void collectArguments();
// Names the pushed arguments after the parameters of the header at programPos;
// called with the call's frame pushed (error 5 when arguments are too few).
void bindParameters();
// Calls the script function that tokenText names, with the argument list that
// follows in the text; its value is left in returnValue.
void callUserFunction();
// The same for a function whose start the caller has looked up already (null:
// there is none).
void callFunctionAt(const char* start);

// For the fuzzer and tests: from now on, over all script runs together, at most
// `limit` statements are read; past them the running script ends through
// reportError, as on a script error, so a script's own endless loop ends too.
// Until it is called, and after limitStatements(unlimitedStatements), there is
// no bound.
constexpr uint64_t unlimitedStatements = UINT64_MAX;
void limitStatements(uint64_t limit);

// Runs the script function of that name with no arguments; ends the process with
// status 1 when there is none. A script error leaves it through ScriptError.
void callScriptFunction(const char* name);
