// interpreter/evaluator.h: recursive descent over signed 32-bit integers,
// straight from the text. Each level is entered with its first token current and
// returns with the first token after its part current.
//
// A name is a built-in first, a script function second and a variable last.
// Arithmetic wraps in two's complement; division truncates toward zero and the
// remainder takes the dividend's sign.
#pragma once
#include <cstdint>

#include "interpreter/lexer.h"

// The value of a number token's text: its digits up to the first other byte,
// saturating at the largest 64-bit value, cut to their low 32 bits.
int32_t numberValue(const char* text);

// Reads one expression at programPos. The token that ended it is current and put
// back, except for an expression that is only ";", which is consumed and gives 0.
void evaluateExpression(int32_t& result);
// The same, with the expression's first token already read and current.
void evaluateCurrentExpression(int32_t& result);
// Reads the token after an expression just evaluated, as readToken would: the
// one that ended it and was put back, or after an expression that was only ";"
// the token after that ";".
void readTokenAfterExpression();

// What evaluateToEnd leaves, for the readers that go on at the token after the
// expression: mostly that token is read already, and putting it back to read
// it again would only cost.
enum class ExpressionEnd : uint8_t {
    Current,    // the token that ended it is current, not put back: a read again would give it
    Left,       // as evaluateCurrentExpression leaves it (it was only ";", consumed)
    ReadAgain,  // it ended at an empty token or a string literal, current and not put back,
                // which a read again does not give
};
// Whether the current token, put back and read again, would give another
// token: the empty token of a blank line, a string literal (read again from
// inside it). Any other is read again as it is.
inline bool rereadDiffers() {
    return interp.lexer.tokenLength == 0 || interp.lexer.tokenKind == TokenKind::String;
}

// The value of an expression at the current token that is not only ";"
// (error 2 for the empty token), for evaluateToEnd.
int32_t evaluateOperands();
// evaluateCurrentExpression without its put back. Inline, since every
// statement and argument is one: its end is then tested where it is read.
inline ExpressionEnd evaluateToEnd(int32_t& result) {
    if (tokenIs(';')) {
        result = 0;
        return ExpressionEnd::Left;
    }
    result = evaluateOperands();
    return rereadDiffers() ? ExpressionEnd::ReadAgain : ExpressionEnd::Current;
}
// Puts the token that ended the expression back where it is not, so that the
// expression ends as evaluateCurrentExpression leaves it.
ExpressionEnd putBackEnd(ExpressionEnd end);
// Reads the token after an expression that evaluateToEnd has read, as
// readTokenAfterExpression does after evaluateCurrentExpression. Mostly it is
// current already, which is told inline.
void readTokenAfterPutBack(ExpressionEnd end);
inline void readTokenAfterEnd(ExpressionEnd end) {
    if (end != ExpressionEnd::Current) readTokenAfterPutBack(end);
}

// Calls the script function that starts at `start` (null: there is none, error
// 8) with the argument list that follows in the text, and leaves its value in
// interp.calls.returnValue. A function body is statements, so the statement
// runner defines it (statements.cpp); it is declared here, with the one use
// that needs it, so that the evaluator needs nothing else of that runner.
void callFunctionAt(const char* start);
