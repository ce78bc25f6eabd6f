#include "interpreter/evaluator.h"

#include <cstring>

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

// The levels, from the lowest precedence to the highest. Each "rest" level is
// entered with its first operand evaluated and the token after it current.
void evalAssignment(int32_t& result);        // "=", right to left, onto a variable
void restOfRelational(int32_t& result);      // at most one of < <= > >= == !=, giving 1 or 0
void restOfAdditive(int32_t& result);        // + -
void additiveOperators(int32_t& result);     // the same, where an arithmetic operator may follow
void restOfMultiplicative(int32_t& result);  // * / %
void evalSign(int32_t& result);            // one + or - before an operand
void evalSignOrParenthesized(int32_t& result);  // the sign or the parenthesis, when there is one
void evalParenthesized(int32_t& result);   // ( ... )
void evalOperand(int32_t& result);         // number, character constant, name; ")" is an empty operand, 0
// A name whose entry in the index is given, and the local it names, if any.
void evalName(int32_t& result, const NameEntry* entry, VarRecord* local);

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

// The digits at the start of the text, saturating at the largest 64-bit value,
// cut to their low 32 bits. The first 18 digits stay below that value, so
// only those after them are tested against it.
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

ExpressionEnd evaluateToEnd(int32_t& result) {
    if (lexer.tokenLength == 0) reportError(ErrorNoExpression);
    if (tokenIs(';')) {
        result = 0;
        return ExpressionEnd::Left;
    }
    evalAssignment(result);
    return lexer.tokenLength == 0 || lexer.tokenKind == TokenKind::String ? ExpressionEnd::ReadAgain
                                                                          : ExpressionEnd::Current;
}

ExpressionEnd putBackEnd(ExpressionEnd end) {
    if (end != ExpressionEnd::Left) putBackToken();
    return ExpressionEnd::Left;
}

void readTokenAfterEnd(ExpressionEnd end) {
    if (end == ExpressionEnd::Current) return;
    putBackEnd(end);
    readTokenAfterExpression();
}

namespace {

// The right side of an "=" that the current token is, onto `variable`.
[[gnu::noinline]] void assignTo(VarRecord* variable, int32_t& result) {
    NestingGuard chain;  // each "=" of a chain is one more level of recursion
    readToken();
    evalAssignment(result);
    // The right side declares nothing and leaves the records where they were,
    // so the variable found before it is still the one.
    variable->value = result;
}

// An expression that starts with a name that is no plain variable: one that
// is also a built-in or a function, or none. Kept out of evalAssignment, so
// that the path of a variable keeps few registers.
[[gnu::noinline]] void evalOtherName(int32_t& result, const NameEntry* entry, VarRecord* variable) {
    if (variable && readAssignment()) {
        assignTo(variable, result);
        return;
    }
    evalName(result, entry, variable);
    restOfRelational(result);
}

// An expression that starts with a name is read from its operand on, without
// passing down the levels to it: a variable alone reads the token after it
// at once, which is either its "=" or the first token of the rest.
void evalAssignment(int32_t& result) {
    if (lexer.tokenKind != TokenKind::Name) {
        evalSign(result);
        restOfRelational(result);
        return;
    }
    VarRecord* variable = findTokenLocal();
    if (!variable) {
        const NameEntry* entry = findTokenName();
        variable = plainGlobalOf(entry);
        if (!variable) {
            evalOtherName(result, entry, globalOf(entry));
            return;
        }
    } else if (!variable->plain) {
        const NameEntry* entry = findTokenName();
        if (!isPlainName(entry)) {
            evalOtherName(result, entry, variable);
            return;
        }
    }
    readToken();
    if (isAssignmentSign()) {
        assignTo(variable, result);
        return;
    }
    // Read once, as everywhere else; but where reading a token, putting it
    // back and reading it again gives another one (after a blank line, after
    // a string literal), that is what a variable here has always been
    // followed by.
    if (lexer.tokenLength == 0 || lexer.tokenKind == TokenKind::String) {
        putBackToken();
        readToken();
    }
    result = variable->value;
    restOfRelational(result);
}

// Whether a token that starts with this byte may be an operator of one of the
// levels below the assignment: when not, an operand ends its expression at once.
constexpr bool isOperatorByte(unsigned char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || (c >= RelationalLess && c <= RelationalNotEqual);
}

bool isAdditive(char c) { return c == '+' || c == '-'; }
bool isMultiplicative(char c) { return c == '*' || c == '/' || c == '%'; }
bool isArithmetic(char c) { return isAdditive(c) || isMultiplicative(c); }

void restOfRelational(int32_t& result) {
    if (!isOperatorByte(static_cast<unsigned char>(lexer.tokenText[0]))) return;
    restOfAdditive(result);
    if (lexer.tokenKind != TokenKind::Punct || !isRelational(lexer.tokenText[0])) return;
    char code = lexer.tokenText[0];
    readToken();
    int32_t right;
    evalSign(right);
    restOfAdditive(right);
    result = compare(code, result, right) ? 1 : 0;
}

// Most operands that reach this level are followed by no operator of it or
// of the level above (a relational operator, a ")", a ";"), and leave it
// after this one test.
[[gnu::always_inline]] inline void restOfAdditive(int32_t& result) {
    if (lexer.tokenLength == 1 && isArithmetic(lexer.tokenText[0])) additiveOperators(result);
}

void additiveOperators(int32_t& result) {
    restOfMultiplicative(result);
    while (lexer.tokenLength == 1 && isAdditive(lexer.tokenText[0])) {
        char op = lexer.tokenText[0];
        readToken();
        int32_t right;
        evalSign(right);
        restOfMultiplicative(right);
        result = wrap(op == '+' ? bits(result) + bits(right) : bits(result) - bits(right));
    }
}

[[gnu::always_inline]] inline void restOfMultiplicative(int32_t& result) {
    while (lexer.tokenLength == 1 && isMultiplicative(lexer.tokenText[0])) {
        char op = lexer.tokenText[0];
        readToken();
        int32_t right;
        evalSign(right);
        result = op == '*' ? wrap(bits(result) * bits(right)) : divide(op, result, right);
    }
}

[[gnu::always_inline]] inline void evalSign(int32_t& result) {
    if (lexer.tokenLength == 1 && (isAdditive(lexer.tokenText[0]) || lexer.tokenText[0] == '('))
        evalSignOrParenthesized(result);
    else
        evalOperand(result);
}

// One + or - before an operand or a parenthesis, or a parenthesis.
void evalSignOrParenthesized(int32_t& result) {
    char sign = lexer.tokenText[0];
    if (!isAdditive(sign)) {
        evalParenthesized(result);
        return;
    }
    NestingGuard level;
    readToken();
    evalParenthesized(result);
    if (sign == '-') result = wrap(0u - bits(result));
}

void evalParenthesized(int32_t& result) {
    if (!tokenIs('(')) {
        evalOperand(result);
        return;
    }
    NestingGuard level;
    readToken();
    evalAssignment(result);
    if (!tokenIs(')')) reportError(ErrorWaitingParenthesis);
    readToken();
}

// A built-in first, a script function second, a variable last; then the
// token after it is read.
void evalName(int32_t& result, const NameEntry* entry, VarRecord* local) {
    if (int builtin = builtinOf(entry); builtin >= 0) {
        NestingGuard call;  // a built-in's arguments are expressions again
        result = interp.builtins.table[builtin].handler();
    } else if (const char* start = functionStartOf(entry)) {
        callFunctionAt(start);
        result = calls.returnValue;
    } else {
        VarRecord* variable = local ? local : globalOf(entry);
        result = variable ? variable->value : callExtendedBuiltin(entry);
    }
    readToken();
}

void evalOperand(int32_t& result) {
    switch (lexer.tokenKind) {
    case TokenKind::Name: {
        VarRecord* local = findTokenLocal();
        if (local && local->plain) {
            result = local->value;
            readToken();
            return;
        }
        const NameEntry* entry = findTokenName();
        if (VarRecord* global = local ? nullptr : plainGlobalOf(entry)) {
            result = global->value;
            readToken();
            return;
        }
        evalName(result, entry, local);
        return;
    }
    case TokenKind::Number:
        result = numberValue(lexer.tokenText);
        readToken();
        return;
    case TokenKind::Punct:
        if (tokenIs('\'')) {
            result = readCharConstant();
            readToken();
            return;
        }
        if (tokenIs(')')) {
            result = 0;
            return;
        }
        break;
    default:
        break;
    }
    reportError(ErrorSyntax);
}

}  // namespace
