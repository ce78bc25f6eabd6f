// interpreter/evaluator.h: recursive descent over signed 32-bit integers,
// straight from the text. Each level is entered with its first token current and
// returns with the first token after its part current.
#pragma once
#include <cstdint>

// Reads one expression at programPos. The token that ended it is current and put
// back, except for an expression that is only ";", which is consumed and gives 0.
void evaluateExpression(int32_t& result);

bool variableExists(const char* name);
int32_t readVariable(const char* name);
void storeVariable(const char* name, int32_t value);
