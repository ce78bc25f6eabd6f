// interpreter/statements.h: runs statements, blocks and calls of script
// functions, with the local variable stack and the call stack.
#pragma once
#include <cstdint>

#include "interpreter/loader.h"

constexpr int maxLocalVariables = 200;
constexpr int maxCallDepth = 100;

extern VarRecord localVariables[maxLocalVariables];
extern int32_t localTop;
extern int32_t callFrames[maxCallDepth];
extern int32_t callDepth;
extern int32_t returnValue;  // kept from the last return statement that ran

void runBlock();
void runIf();
void runWhile();
void runDo();
void runFor();
void skipBlock();
void declareLocalVariables();
void pushLocalVariable(const VarRecord& record);
void pushCallFrame(int32_t base);
int32_t popCallFrame();
void collectArguments();
void bindParameters();
void callUserFunction();

// Runs the script function of that name with no arguments; ends the process with
// status 1 when there is none. A script error leaves it through ScriptError.
void callScriptFunction(const char* name);
