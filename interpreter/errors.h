// interpreter/errors.h: the one way the interpreter fails. reportError prints the
// message, the line and a piece of the text, then leaves the running script
// through ScriptError, which only the recovery points catch (the load, and each
// script run that the shell, a timer or a key starts).
#pragma once
#include <string>

enum ErrorCode {
    ErrorSyntax = 0,
    ErrorParentheses = 1,
    ErrorNoExpression = 2,
    ErrorEqualsExpected = 3,
    ErrorNoVariable = 4,
    ErrorParameter = 5,
    ErrorSemicolon = 6,
    ErrorBraces = 7,
    ErrorNoFunction = 8,
    ErrorTypeExpected = 9,
    ErrorCallDepth = 10,
    ErrorReturnOutsideFunction = 11,
    ErrorWaitingParenthesis = 12,
    ErrorWaitingWhile = 13,
    ErrorClosingQuote = 14,
    ErrorNoString = 15,
    ErrorTooManyLocals = 16,
    ErrorDivisionByZero = 17,
    // The errors of arrays, which only a text with brackets meets
    // (hasIndexBrackets). Their reports name the array and the values.
    ErrorIndexRange = 18,
    ErrorArraySize = 19,
    ErrorArrayMemory = 20,
    ErrorArrayWithoutIndex = 21,
    ErrorNoArray = 22,
    ErrorClosingBracket = 23,
};

constexpr int errorMessageCount = 24;
extern const char* const errorMessages[errorMessageCount];

struct ScriptError {
    int code;
};

// Also records the report in interp.lastError.
[[noreturn]] void reportError(int code);
// The same with a message of its own in place of the code's, for the errors
// whose message names an array or a value.
[[noreturn]] void reportErrorMessage(int code, const std::string& message);
// Whether reportError prints the report as well as recording it; it does until
// told otherwise. vok-dev prints its own explanation of the report instead.
void setErrorReportsPrinted(bool printed);
