#include "interpreter/statements.h"

VarRecord localVariables[maxLocalVariables];
int32_t localTop = 0;
int32_t callFrames[maxCallDepth];
int32_t callDepth = 0;
int32_t returnValue = 0;

void runBlock() {}
void runIf() {}
void runWhile() {}
void runDo() {}
void runFor() {}
void skipBlock() {}
void declareLocalVariables() {}
void pushLocalVariable(const VarRecord&) {}
void pushCallFrame(int32_t) {}
int32_t popCallFrame() { return 0; }
void collectArguments() {}
void bindParameters() {}
void callUserFunction() {}
void callScriptFunction(const char*) {}
