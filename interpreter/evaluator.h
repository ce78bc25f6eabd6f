// interpreter/evaluator.h: recursive descent over signed 32-bit integers,
// straight from the text. Each level is entered with its first token current and
// returns with the first token after its part current.
//
// A name is a built-in first, a script function second and a variable last.
// Arithmetic wraps in two's complement; division truncates toward zero and the
// remainder takes the dividend's sign.
#pragma once
#include <cstdint>

// Reads one expression at programPos. The token that ended it is current and put
// back, except for an expression that is only ";", which is consumed and gives 0.
void evaluateExpression(int32_t& result);
// The same, with the expression's first token already read and current.
void evaluateCurrentExpression(int32_t& result);
// Reads the token after an expression just evaluated, as readToken would: the
// one that ended it and was put back, or after an expression that was only ";"
// the token after that ";".
void readTokenAfterExpression();

// The levels, from the lowest precedence to the highest.
void evalAssignment(int32_t& result);      // "=", right to left, onto a variable
void evalRelational(int32_t& result);      // at most one of < <= > >= == !=, giving 1 or 0
void evalAdditive(int32_t& result);        // + -
void evalMultiplicative(int32_t& result);  // * / %
void evalSign(int32_t& result);            // one + or - before an operand
void evalParenthesized(int32_t& result);   // ( ... )
void evalOperand(int32_t& result);         // number, character constant, name; ")" is an empty operand, 0

// The variables visible here: the running call's locals, newest first, then the
// globals in order. readVariable and storeVariable report error 4 for no variable.
bool variableExists(const char* name);
int32_t readVariable(const char* name);
void storeVariable(const char* name, int32_t value);
