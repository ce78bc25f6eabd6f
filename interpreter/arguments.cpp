// interpreter/arguments.cpp: how a built-in reads its own arguments from the
// script text, just after its name.
#include "interpreter/arguments.h"

#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"

void openArguments() {
    readToken();
    if (!tokenIs('(')) reportError(ErrorWaitingParenthesis);
}

int32_t intArgument() {
    // Reading a token and putting it back passes over the empty token that one
    // blank line before the argument yields; an ordinary token is read again.
    readToken();
    putBackToken();
    rereadToken();
    int32_t value = 0;
    evaluateCurrentExpression(value);
    return value;
}

std::string tokenArgument() {
    readToken();
    return std::string(interp.lexer.tokenText, interp.lexer.tokenLength);
}

void skipSeparator() { readToken(); }

void closeArguments() {
    readToken();
    if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
    // The token after ")" is read and put back so that it is still there for the
    // evaluator; this also passes over the empty token of one blank line.
    readToken();
    putBackToken();
}
