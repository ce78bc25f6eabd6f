// interpreter/console_builtins.cpp: the script's built-ins for the console.
#include "interpreter/console_builtins.h"

#include <cctype>
#include <string>

#include "interpreter/arguments.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"

// getche and getnum read no arguments: they move over the raw text to just past
// the next ")" byte, or to the end of the text, whatever stands before it.
static void passRawPastParenthesis() {
    while (*interp.lexer.programPos != '\0') {
        if (*interp.lexer.programPos++ == ')') return;
    }
}

// puts and print stand only as statements of their own: ")" and then ";".
static void closeStatementCall() {
    readToken();
    if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
    readToken();
    if (!tokenIs(';')) reportError(ErrorSemicolon);
    putBackToken();
}

// The decimal number at the start of a line, as strtoll reads it: white space
// skipped, an optional sign, digits up to the first other byte, 0 when there are
// none. Beyond the signed 64-bit range it counts as the nearest end of it; the
// low 32 bits are the value. It takes the line one byte at a time and keeps
// only this much of it, however long the line is.
struct LineNumber {
    enum class Part : uint8_t { Blanks, Digits, Rest };
    Part part = Part::Blanks;
    bool negative = false;
    uint64_t magnitude = 0;
};

static void takeLineByte(LineNumber& number, char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (number.part == LineNumber::Part::Blanks) {
        if (std::isspace(byte)) return;
        number.part = LineNumber::Part::Digits;
        if (byte == '+' || byte == '-') {
            number.negative = byte == '-';
            return;
        }
    }
    if (number.part != LineNumber::Part::Digits) return;
    if (byte < '0' || byte > '9') {
        number.part = LineNumber::Part::Rest;
        return;
    }
    const uint64_t limit = number.negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    const unsigned digit = static_cast<unsigned>(byte - '0');
    number.magnitude = number.magnitude > (limit - digit) / 10 ? limit : number.magnitude * 10 + digit;
}

static int32_t lineNumberValue(const LineNumber& number) {
    uint64_t bits = number.negative ? ~number.magnitude + 1 : number.magnitude;  // two's complement
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int32_t getche() {
    int byte = consoleReadByte();
    passRawPastParenthesis();
    return byte < 0 ? -1 : static_cast<int8_t>(static_cast<uint8_t>(byte));
}

int32_t putch() {
    // No opening step: the parentheses after the name belong to the expression.
    int32_t value = 0;
    evaluateExpression(value);
    consoleWriteNumber(value);
    return value;
}

int32_t puts() {
    ArgumentReader args = openArguments();
    const std::string text = args.token();
    if (interp.lexer.tokenKind != TokenKind::String) reportError(ErrorClosingQuote);
    consoleWrite(text);
    consoleWrite("\n");
    closeStatementCall();
    return 0;
}

// A string literal or an expression, read by hand: the expression's first
// token is read before it is known that it is one.
int32_t print() {
    openArguments();
    readToken();
    if (interp.lexer.tokenKind == TokenKind::String) {
        consoleWrite("\n");
        consoleWrite(std::string_view(interp.lexer.tokenText, interp.lexer.tokenLength));
    } else {
        putBackToken();
        int32_t value = 0;
        evaluateExpression(value);
        consoleWriteNumber(value);
    }
    closeStatementCall();
    return 0;
}

int32_t getnum() {
    passRawPastParenthesis();
    LineNumber number;
    if (!consoleReadLine([&number](char byte) { takeLineByte(number, byte); })) return 0;
    return lineNumberValue(number);
}
