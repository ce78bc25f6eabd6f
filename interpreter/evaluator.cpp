#include "interpreter/evaluator.h"

void evaluateExpression(int32_t& result) { result = 0; }
bool variableExists(const char*) { return false; }
int32_t readVariable(const char*) { return 0; }
void storeVariable(const char*, int32_t) {}
