#include "interpreter/evaluator.h"

#include <cstring>

#include "interpreter/arrays.h"
#include "interpreter/builtins.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"
#include "interpreter/names.h"
#include "interpreter/nesting.h"
#include "interpreter/state.h"
#include "interpreter/variables.h"

// The parts of the interpreter's state that this file works on.
static LexerState& lexer = interp.lexer;
static CallStack& calls = interp.calls;

namespace {

// The levels, from the lowest precedence to the highest, each giving its
// value. Each "rest" level is entered with its first operand's value and the
// token after that operand current. Values are returned, not stored through a
// reference, so that they stay in registers from level to level.
int32_t evalAssignment();                    // "=", right to left, onto a variable
int32_t restOfRelational(int32_t left);      // at most one of < <= > >= == !=, giving 1 or 0
int32_t relationalOperators(int32_t left);   // the same, where an operator may follow
int32_t restOfAdditive(int32_t left);        // + -
int32_t additiveOperators(int32_t left);     // the same, where an arithmetic operator may follow
int32_t restOfMultiplicative(int32_t left);  // * / %
int32_t evalSign();                          // one + or - before an operand
int32_t evalSignOrParenthesized();           // the sign or the parenthesis, when there is one
int32_t evalParenthesized();                 // ( ... )
int32_t evalOperand();                       // number, character constant, name; ")" is an empty operand, 0
// A name whose entry in the index is given, and the local it names, if any.
int32_t evalName(const NameEntry* entry, VarRecord* local);
int32_t readingPast(int32_t value);  // an operand's value, with the token after it read

int builtinOf(const NameEntry* entry) { return entry ? entry->builtin : -1; }

// A name that is no built-in, no function and no variable: the extended
// built-in of that name, else error 4 as it has always been. Out of line,
// since variables are read far more often.
[[gnu::noinline]] int32_t callExtendedBuiltin(const NameEntry* entry) {
    if (!entry || entry->extended < 0) reportError(ErrorNoVariable);
    NestingGuard call;  // its arguments are expressions again, as a built-in's are
    return interp.builtins.extended[entry->extended].handler();
}

bool isAssignmentSign() { return lexer.tokenKind == TokenKind::Punct && tokenIs('='); }

// After the name of a variable that is also a built-in or a function: whether
// an assignment follows, with its "=" read. Otherwise the name is the current
// token again, with programPos where reading the token after it and putting
// that back has left it.
bool readAssignment() {
    char name[maxTokenLength + 1];
    size_t nameLength = lexer.tokenLength;
    std::memcpy(name, lexer.tokenText, nameLength + 1);
    readToken();
    if (isAssignmentSign()) return true;
    putBackToken();
    std::memcpy(lexer.tokenText, name, nameLength + 1);
    lexer.tokenLength = nameLength;
    lexer.tokenKind = TokenKind::Name;
    lexer.keywordCode = KeywordNone;
    return false;
}

int32_t wrap(uint32_t value) { return static_cast<int32_t>(value); }
uint32_t bits(int32_t value) { return static_cast<uint32_t>(value); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The first 18 digits stay below the largest 64-bit value, so only those
// after them are tested against it.
int32_t numberValue(const char* text) {
    constexpr uint64_t largest = INT64_MAX;
    constexpr int safeDigits = 18;
    uint64_t value = 0;
    for (const char* safeEnd = text + safeDigits; text < safeEnd && isDigit(*text); ++text)
        value = value * 10 + static_cast<uint64_t>(*text - '0');
    for (; isDigit(*text); ++text) {
        uint64_t digit = static_cast<uint64_t>(*text - '0');
        if (value > (largest - digit) / 10) return wrap(static_cast<uint32_t>(largest));
        value = value * 10 + digit;
    }
    return wrap(static_cast<uint32_t>(value));
}

namespace {

bool isRelational(char code) { return code >= RelationalLess && code <= RelationalNotEqual; }

bool compare(char code, int32_t left, int32_t right) {
    switch (code) {
    case RelationalLess: return left < right;
    case RelationalLessEqual: return left <= right;
    case RelationalGreater: return left > right;
    case RelationalGreaterEqual: return left >= right;
    case RelationalEqual: return left == right;
    default: return left != right;
    }
}

// Division by -1 is negation, so that the smallest value divided by -1 wraps to
// itself (remainder 0) instead of trapping.
int32_t divide(char op, int32_t left, int32_t right) {
    if (right == 0) reportError(ErrorDivisionByZero);
    if (right == -1) return op == '/' ? wrap(0u - bits(left)) : 0;
    return op == '/' ? left / right : left % right;
}

}  // namespace

void evaluateExpression(int32_t& result) {
    readToken();
    evaluateCurrentExpression(result);
}

// A ";" may have been consumed (the expression was only that) or put back (it
// ended the expression); a plain read is right for both. Any other token was
// put back.
void readTokenAfterExpression() {
    if (tokenIs(';'))
        readToken();
    else
        rereadToken();
}

void evaluateCurrentExpression(int32_t& result) { putBackEnd(evaluateToEnd(result)); }

int32_t evaluateOperands() {
    if (lexer.tokenLength == 0) reportError(ErrorNoExpression);
    return evalAssignment();
}

ExpressionEnd putBackEnd(ExpressionEnd end) {
    if (end != ExpressionEnd::Left) putBackToken();
    return ExpressionEnd::Left;
}

void readTokenAfterPutBack(ExpressionEnd end) {
    putBackEnd(end);
    readTokenAfterExpression();
}

namespace {

// The right side of an "=" that the current token is, onto `variable`.
[[gnu::noinline]] int32_t assignTo(VarRecord* variable) {
    NestingGuard chain;  // each "=" of a chain is one more level of recursion
    readToken();
    int32_t value = evalAssignment();
    // The right side declares nothing and leaves the records where they were,
    // so the variable found before it is still the one.
    variable->value = value;
    return value;
}

// The index after an array's name, which is the current token: "[", an
// expression and "]", with the token after them read. The name that is no
// array is not here: its "[" is an operator's place (relationalOperators).
int32_t readIndex(const VarRecord& array) {
    readToken();
    if (!tokenIs(IndexOpen)) reportArrayWithoutIndex(array);
    NestingGuard level;
    readToken();
    int32_t index = evalAssignment();
    if (!tokenIs(']')) reportError(ErrorClosingBracket);
    return index;
}

// An array's element where an operand stands, with the token after it read.
[[gnu::noinline]] int32_t elementValue(const VarRecord& array) {
    int32_t value = arrayElement(array, readIndex(array));
    return readingPast(value);
}

// An expression that starts with an array's element: read, or assigned to.
[[gnu::noinline]] int32_t evalElement(const VarRecord& array) {
    int32_t index = readIndex(array);
    arrayElement(array, index);  // an index out of range is told at its "]"
    readToken();
    if (!isAssignmentSign()) return restOfRelational(arrayElement(array, index));
    NestingGuard chain;
    readToken();
    int32_t value = evalAssignment();
    // Found again: the right side may have made arrays of its own.
    arrayElement(array, index) = value;
    return value;
}

// An expression that starts with a name that is no plain variable: one that
// is also a built-in or a function, an array, or none. Kept out of
// evalAssignment, so that the path of a variable keeps few registers.
[[gnu::noinline]] int32_t evalOtherName(const NameEntry* entry, VarRecord* variable) {
    if (variable && variable->array) {
        if (isPlainName(entry)) return evalElement(*variable);
        variable = nullptr;  // the built-in or the function comes first, and an array is never assigned
    }
    if (variable && readAssignment()) return assignTo(variable);
    return restOfRelational(evalName(entry, variable));
}

// An expression that starts with a name is read from its operand on, without
// passing down the levels to it: a variable alone reads the token after it
// at once, which is either its "=" or the first token of the rest.
int32_t evalAssignment() {
    if (lexer.tokenKind != TokenKind::Name) return restOfRelational(evalSign());
    VarRecord* variable = findTokenLocal();
    if (!variable) {
        const NameEntry* entry = findTokenName();
        variable = plainGlobalOf(entry);
        if (!variable) return evalOtherName(entry, globalOf(entry));
    } else if (!variable->plain) {
        const NameEntry* entry = findTokenName();
        if (!isPlainName(entry) || variable->array) return evalOtherName(entry, variable);
    }
    readToken();
    if (isAssignmentSign()) return assignTo(variable);
    // Read once, as everywhere else; but where reading a token, putting it
    // back and reading it again gives another one (after a blank line, after
    // a string literal), that is what a variable here has always been
    // followed by.
    if (rereadDiffers()) {
        putBackToken();
        readToken();
    }
    return restOfRelational(variable->value);
}

// Whether a token that starts with this byte may be an operator of one of the
// levels below the assignment: when not, an operand ends its expression at once.
constexpr bool isOperatorByte(unsigned char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || (c >= RelationalLess && c <= IndexOpen);
}

bool isAdditive(char c) { return c == '+' || c == '-'; }
bool isMultiplicative(char c) { return c == '*' || c == '/' || c == '%'; }
bool isArithmetic(char c) { return isAdditive(c) || isMultiplicative(c); }

// Most operands end their expression here, after this one test, and so
// without the registers that the levels' loops keep.
[[gnu::always_inline]] inline int32_t restOfRelational(int32_t left) {
    return isOperatorByte(static_cast<unsigned char>(lexer.tokenText[0])) ? relationalOperators(left) : left;
}

// The name before a "[" that follows a value, which is no array: what the
// text has right before it, blanks passed. Called where an expression ends
// at a token whose first byte is IndexOpen, which only the "[" of a text with
// brackets is as a Punct token.
[[gnu::noinline]] void reportIndexOfNoArray() {
    if (lexer.tokenKind != TokenKind::Punct || !tokenIs(IndexOpen)) return;
    const char* end = lexer.programPos - 1;
    while (end > lexer.programStart && (end[-1] == ' ' || end[-1] == '\t')) --end;
    const char* start = end;
    while (start > lexer.programStart && !isDelimiterChar(static_cast<unsigned char>(start[-1])) && start[-1] != '[' &&
           start[-1] != ']')
        --start;
    char name[maxTokenLength + 1] = {};
    size_t length = static_cast<size_t>(end - start);
    if (length == 0 || length > static_cast<size_t>(maxTokenLength) || isDigit(*start)) reportError(ErrorSyntax);
    std::memcpy(name, start, length);
    findKeyword(name);  // lowers it, as the lexer gives names
    reportNoArray(name);
}

int32_t relationalOperators(int32_t left) {
    left = restOfAdditive(left);
    if (lexer.tokenKind != TokenKind::Punct || !isRelational(lexer.tokenText[0])) {
        if (lexer.tokenText[0] == IndexOpen) reportIndexOfNoArray();
        return left;
    }
    char code = lexer.tokenText[0];
    readToken();
    int32_t right = restOfAdditive(evalSign());
    return compare(code, left, right) ? 1 : 0;
}

// Most operands that reach this level are followed by no operator of it or
// of the level above (a relational operator, a ")", a ";"), and leave it
// after this one test.
[[gnu::always_inline]] inline int32_t restOfAdditive(int32_t left) {
    return lexer.tokenLength == 1 && isArithmetic(lexer.tokenText[0]) ? additiveOperators(left) : left;
}

int32_t additiveOperators(int32_t left) {
    left = restOfMultiplicative(left);
    while (lexer.tokenLength == 1 && isAdditive(lexer.tokenText[0])) {
        char op = lexer.tokenText[0];
        readToken();
        int32_t right = restOfMultiplicative(evalSign());
        left = wrap(op == '+' ? bits(left) + bits(right) : bits(left) - bits(right));
    }
    return left;
}

[[gnu::always_inline]] inline int32_t restOfMultiplicative(int32_t left) {
    while (lexer.tokenLength == 1 && isMultiplicative(lexer.tokenText[0])) {
        char op = lexer.tokenText[0];
        readToken();
        int32_t right = evalSign();
        left = op == '*' ? wrap(bits(left) * bits(right)) : divide(op, left, right);
    }
    return left;
}

// "(", "+" and "-" come before every letter and digit, so that a name or a
// number is told from them by one comparison.
[[gnu::always_inline]] inline int32_t evalSign() {
    char first = lexer.tokenText[0];
    if (first <= '-' && lexer.tokenLength == 1 && (isAdditive(first) || first == '('))
        return evalSignOrParenthesized();
    return evalOperand();
}

// One + or - before an operand or a parenthesis, or a parenthesis.
int32_t evalSignOrParenthesized() {
    char sign = lexer.tokenText[0];
    if (!isAdditive(sign)) return evalParenthesized();
    NestingGuard level;
    readToken();
    int32_t value = evalParenthesized();
    return sign == '-' ? wrap(0u - bits(value)) : value;
}

int32_t evalParenthesized() {
    if (!tokenIs('(')) return evalOperand();
    NestingGuard level;
    readToken();
    int32_t value = evalAssignment();
    if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
    readToken();
    return value;
}

int32_t callBuiltin(int builtin) {
    NestingGuard call;  // a built-in's arguments are expressions again
    return interp.builtins.table[builtin].handler();
}

// An operand's value, with the token after the operand read.
int32_t readingPast(int32_t value) {
    readToken();
    return value;
}

// A built-in first, a script function second, a variable last; then the
// token after it is read.
int32_t evalName(const NameEntry* entry, VarRecord* local) {
    if (int builtin = builtinOf(entry); builtin >= 0) return readingPast(callBuiltin(builtin));
    if (const char* start = functionStartOf(entry)) {
        callFunctionAt(start);
        return readingPast(calls.returnValue);
    }
    VarRecord* variable = local ? local : globalOf(entry);
    if (variable && variable->array) return elementValue(*variable);
    return readingPast(variable ? variable->value : callExtendedBuiltin(entry));
}

int32_t evalOperand() {
    switch (lexer.tokenKind) {
    case TokenKind::Name: {
        VarRecord* local = findTokenLocal();
        if (local && local->plain) return readingPast(local->value);
        const NameEntry* entry = findTokenName();
        if (VarRecord* global = local ? nullptr : plainGlobalOf(entry)) return readingPast(global->value);
        return evalName(entry, local);
    }
    case TokenKind::Number:
        // A number of one byte is a digit: most in scripts are.
        if (lexer.tokenLength == 1) return readingPast(lexer.tokenText[0] - '0');
        return readingPast(numberValue(lexer.tokenText));
    case TokenKind::Punct:
        if (tokenIs('\'')) return readingPast(readCharConstant());
        if (tokenIs(')')) return 0;
        break;
    default:
        break;
    }
    reportError(ErrorSyntax);
}

}  // namespace
