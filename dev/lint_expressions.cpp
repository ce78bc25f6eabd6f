// dev/lint_expressions.cpp: expressions as the evaluator reads them, level by
// level, with the calls of built-ins and script functions and the names read.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "dev/builtin_shapes.h"
#include "dev/lint_context.h"
#include "interpreter/arrays.h"

namespace {

// Equality stands on the same level as the order operators here, so a == b < c counts as two
// comparisons.
bool isRelational(const ScanToken& t) {
    return t.kind == ScanKind::Punct && (t.text == "<" || t.text == "<=" || t.text == ">" || t.text == ">=" ||
                                         t.text == "==" || t.text == "!=");
}

bool isSign(const ScanToken& t) { return t.is("+") || t.is("-"); }

// An operator after more blank lines than its place allows is not read: the
// empty token of the blank line ends the expression before it.
bool operatorAt(const LintContext& c, size_t i, std::initializer_list<const char*> operators) {
    // at() answers an index past the end with the last token, so the index into blankRules is
    // clamped the same way. The limit is 0 unless the walk has set another for that token.
    if (c.at(i).blankLines > c.blankRules[std::min(i, c.blankRules.size() - 1)].allowed) return false;
    for (const char* op : operators)
        if (c.at(i).is(op)) return true;
    return false;
}

std::string plural(size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// The index after the ")" that matches the "(" at i, or the end.
size_t passParentheses(const LintContext& c, size_t i) {
    // In "( a ( b ) ) c" the depth goes 1, 2, 1, 0 and the index of c is returned. Without a match
    // the result is the last token. What stands between the parentheses is not checked.
    int depth = 0;
    for (; i + 1 < c.tokens.size(); ++i) {
        if (c.tokens[i].is("(")) ++depth;
        if (c.tokens[i].is(")") && --depth == 0) return i + 1;
    }
    return i;
}

// Declared early because the levels are recursive: primary comes back to assignment for
// parentheses and, through name, for the arguments of calls.
size_t assignment(LintContext& c, size_t i);

size_t primary(LintContext& c, size_t i);

// The index after the "]" that closes the "[" at `open`, without reading
// what is between; the end when there is none.
size_t closingBracket(const LintContext& c, size_t open) {
    int depth = 0;
    for (size_t i = open; i + 1 < c.tokens.size(); ++i) {
        if (c.tokens[i].is("[")) ++depth;
        if (c.tokens[i].is("]") && --depth == 0) return i + 1;
    }
    return c.tokens.size() - 1;
}

bool isArray(const LintContext& c, const ScanToken& t) { return t.kind == ScanKind::Word && c.arrays.count(t.text) > 0; }

// An array's name alone as an argument: the array itself, passed whole.
bool isWholeArray(const LintContext& c, size_t j) {
    return isArray(c, c.at(j)) && (c.at(j + 1).is(",") || c.at(j + 1).is(")"));
}

// A variable read or assigned at i: an array with its index, a plain one without.
size_t variable(LintContext& c, size_t i) {
    const ScanToken& t = c.at(i);
    bool indexed = c.at(i + 1).is("[");
    auto array = c.arrays.find(t.text);
    if (array != c.arrays.end()) {
        if (indexed) return lintIndex(c, i + 1, t.text, array->second);
        c.warn(t.start, "'" + t.text + "' is an array: its value is an element, " + t.text +
                            "[index] (\"Array used without index\")");
        return i + 1;
    }
    if (!indexed) return i + 1;
    c.warn(c.at(i + 1).start, "'" + t.text + "' is no array, so it takes no index (\"No array\")");
    return lintIndex(c, i + 1, t.text, -1);
}

// A byte that starts no token has been reported by itself; read on as if it
// were an operator ("&&", "!"), so that the rest is still looked at.
size_t passBadTokens(const LintContext& c, size_t i) {
    while (c.at(i).kind == ScanKind::Bad) ++i;
    return i;
}

size_t sign(LintContext& c, size_t i) {
    i = passBadTokens(c, i);
    if (!isSign(c.at(i))) return primary(c, i);
    const ScanToken& second = c.at(i + 1);
    // Only signs with a gap between them, as in "- -5", are reported here; the ones that touch are
    // left to the token checks. Either way the loop below passes all of them, so the value behind
    // is still read.
    if (isSign(second) && second.start != c.at(i).end())
        c.warn(second.start, "two signs in a row: vok allows one sign before a value (\"Syntax error\"); write -(-5)");
    while (isSign(c.at(i))) ++i;
    return primary(c, i);
}

size_t multiplicative(LintContext& c, size_t i) {
    i = sign(c, i);
    while (operatorAt(c, i, {"*", "/", "%"})) i = sign(c, i + 1);
    return i;
}

// These levels compute nothing, they only move the index. For a * b + c, with a at 0,
// multiplicative returns 3, the "+", and additive goes on from 4 and returns 5.
size_t additive(LintContext& c, size_t i) {
    i = multiplicative(c, i);
    while (operatorAt(c, i, {"+", "-"})) i = multiplicative(c, i + 1);
    return i;
}

size_t comparison(LintContext& c, size_t i) {
    i = additive(c, i);
    // The token's own text is handed to operatorAt, so that call adds nothing but the blank line
    // test: a comparison sign after too many blank lines ends the expression.
    if (!isRelational(c.at(i)) || !operatorAt(c, i, {c.at(i).text.c_str()})) return i;
    i = additive(c, i + 1);
    if (isRelational(c.at(i))) {
        c.warn(c.at(i).start, "a second comparison in one expression: vok allows one, so the expression ends here and vok "
                              "stops with an error; compare in two steps, or multiply the results: (a < b) * (b < c)");
        // The right side of the surplus comparison is read as well, so that the names in it are
        // still checked.
        i = additive(c, i + 1);
    }
    return i;
}

// Comparisons joined by what the language lacks ("&&", "||"), each read on its own.
size_t relational(LintContext& c, size_t i) {
    // Each round passes at least one bad token, so the loop ends even where comparison finds no
    // value and does not move.
    i = comparison(c, i);
    while (c.at(i).kind == ScanKind::Bad) i = comparison(c, passBadTokens(c, i));
    return i;
}

// The token argument of a timer or a key: the name of the function vok calls.
void functionNameArgument(LintContext& c, const ScanToken& t) {
    std::string name = t.text;
    if (t.kind == ScanKind::String) {
        std::string lowered = name;
        // Only the ASCII letters A to Z are changed. "Tick" differs from "tick" and is reported at
        // once, without a lookup; "tick" goes on to the search among the script's functions.
        for (char& ch : lowered)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (lowered != name) {
            c.warn(t.start, "\"" + name + "\" names no function: vok keeps names in lower case, so it never finds \"" + name +
                                "\" and ends with \"" + name + "() not found!\"; write \"" + lowered + "\"");
            return;
        }
    } else if (t.kind != ScanKind::Word) {
        return;
    }
    const LintFunction* f = c.function(name);
    if (!f)
        c.warn(t.start, "'" + name + "' is no function of this script: vok ends with \"" + name +
                            "() not found!\" when it calls it" + nearestNameHint(c, name));
    else if (!f->parameters.empty())
        c.warn(t.start, "vok calls " + name + "() with no arguments: its parameter list must be empty (\"Syntax error\")");
}

struct ArgumentList {
    size_t end;     // the index after the ")", or of the token where reading stopped
    size_t count;   // of the arguments
    bool complete;  // closed as it should be
};

// The argument list of the call whose name is at i: each argument is read by
// `readArgument(j, k)` from its first token j, k counting from 0. A list not
// closed as it should be gets a warning.
template <typename ReadArgument>
ArgumentList callArguments(LintContext& c, size_t i, const char* what, ReadArgument readArgument) {
    // The result is marked incomplete when the list is broken off, so that the callers do not
    // judge the number of arguments from a partial count.
    const ScanToken& call = c.at(i);
    if (!c.at(i + 1).is("(")) {
        c.warn(call.start, "'" + call.text + "' is a " + what + ": call it as " + call.text +
                               "(...); a variable of that name cannot be read (\"Waiting '()'\")");
        return {i + 1, 0, false};
    }
    size_t j = i + 2;
    if (c.at(j).is(")")) return {j + 1, 0, true};
    // For f(a, b), with f at 0, j goes from 2 to the comma at 3, then from 4 to the ")" at 5, and
    // the result is end 6, count 2. When arguments are read as expressions, f(a,) also counts two,
    // because an empty value before ")" is accepted.
    for (size_t count = 0;; ++j) {
        j = readArgument(j, count++);
        if (c.at(j).is(")")) return {j + 1, count, true};
        if (!c.at(j).is(",")) {
            c.warn(c.at(j).start, "expected ',' or ')' in the arguments of " + call.text + "() (\"Waiting '()'\")");
            return {j, count, false};
        }
    }
}

size_t builtinCall(LintContext& c, size_t i, const BuiltinShape& shape) {
    const ScanToken& call = c.at(i);
    std::string arguments = shape.arguments;
    if (arguments == "raw") return c.at(i + 1).is("(") ? passParentheses(c, i + 1) : i + 1;
    if (arguments == "paren") return assignment(c, i + 1);
    auto read = [&](size_t j, size_t k) {
        const ScanToken& first = c.at(j);
        char kind = k < arguments.size() ? arguments[k] : 'i';
        if (call.text == "createunit" && k == 0 && first.kind == ScanKind::Number && c.at(j + 1).is(",") &&
            first.text.find_first_not_of('0') != std::string::npos)
            c.warn(first.start, "the unit type of createunit must be 0, the only type (\"ошибка в параметре\")");
        if (kind == 'i' || (kind == 'v' && first.kind != ScanKind::String)) {
            c.allowBlank(j, 1, nullptr);
            return assignment(c, j);
        }
        if (kind == 'a') {
            if (!isWholeArray(c, j)) {
                c.warn(first.start, call.text + "() takes the name of an array alone (\"No array\")");
                return assignment(c, j);
            }
            return j + 1;
        }
        if (kind == 's' && first.kind != ScanKind::String) {
            c.warn(first.start, "puts writes a string literal; write a number with print(value) (\"Waiting closing '\"'\")");
            return assignment(c, j);
        }
        if (kind == 'f' || (kind == 'g' && !(first.kind == ScanKind::String && first.text.empty())))
            functionNameArgument(c, first);
        return j + 1;
    };
    auto [j, count, complete] = callArguments(c, i, "built-in", read);
    if (!complete) return j;
    if (count != arguments.size())
        c.warn(call.start, call.text + "() takes " + plural(arguments.size(), "argument") + ", here it is given " +
                               std::to_string(count));
    c.allowBlank(j, 1, nullptr);
    if ((call.text == "puts" || call.text == "print") && !c.at(j).is(";"))
        c.warn(call.start, call.text + "() must stand as a statement of its own, followed by ';' (\"Cant find ';'\")");
    return j;
}

size_t userCall(LintContext& c, size_t i, const LintFunction& f) {
    const ScanToken& call = c.at(i);
    auto readArgument = [&](size_t j, size_t k) {
        bool takesArray = k < f.parameters.size() && f.arrayParameters.count(f.parameters[k]) > 0;
        if (isWholeArray(c, j)) {
            if (k < f.parameters.size() && !takesArray)
                c.warn(c.at(j).start, "the parameter " + f.parameters[k] + " of " + f.name + "() takes no array; declare it " +
                                          f.parameters[k] + "[] to pass one (\"No array\")");
            return j + 1;
        }
        if (takesArray)
            c.warn(c.at(j).start, "the parameter " + f.parameters[k] + "[] of " + f.name +
                                      "() takes an array: pass its name alone (\"No array\")");
        return assignment(c, j);
    };
    auto [j, count, complete] = callArguments(c, i, "function", readArgument);
    if (!complete) return j;
    std::string given = f.name + "() has " + plural(f.parameters.size(), "parameter") + " but is given " +
                        plural(count, "argument");
    if (count < f.parameters.size())
        c.warn(call.start, given + ": vok stops with \"ошибка в параметре\" when the call runs");
    else if (count > f.parameters.size())
        c.warn(call.start, given + ": the extra ones are evaluated and then ignored");
    bool valueUnused = i == c.statementToken && c.at(j).is(";");
    if (!f.returns && !valueUnused)
        c.warn(call.start, f.name + "() has no return statement, so its value is the value of the last return that ran "
                                    "anywhere in the script; end it with 'return ...;'");
    return j;
}

size_t name(LintContext& c, size_t i) {
    const ScanToken& t = c.at(i);
    if (const BuiltinShape* shape = builtinShape(t.text)) return builtinCall(c, i, *shape);
    if (const LintFunction* f = c.function(t.text)) return userCall(c, i, *f);
    if (c.isVariable(t.text)) return variable(c, i);
    if (t.text.find_first_of("{}") != std::string::npos) return i + 1;
    if (const BuiltinShape* shape = extendedBuiltinShape(t.text)) return builtinCall(c, i, *shape);
    if (std::find(c.untypedFunctions.begin(), c.untypedFunctions.end(), t.text) != c.untypedFunctions.end())
        c.warn(t.start, "'" + t.text + "' is defined without 'int' or 'char' before its name, so it is no function and "
                        "vok reads '" + t.text + "' as a variable (\"None variable\")");
    else
        c.warn(t.start, "'" + t.text + "' is no variable, function or built-in (\"None variable\")" +
                            nearestNameHint(c, t.text));
    return c.at(i + 1).is("(") ? passParentheses(c, i + 1) : i + 1;
}

size_t primary(LintContext& c, size_t i) {
    // primary and assignment both add a level, so a pair of parentheses costs two and about 200
    // nested pairs reach the limit of 400. The last token is then returned, which lets the callers
    // unwind.
    LintDepth depth(c);
    if (depth.tooDeep()) return c.tokens.size() - 1;
    const ScanToken& t = c.at(i);
    switch (t.kind) {
    case ScanKind::Number:
    case ScanKind::Char:
    case ScanKind::Bad:
        return i + 1;
    case ScanKind::String:
        c.warn(t.start, "a string literal is not a value: strings are only arguments of built-ins such as puts and "
                        "createtext (\"Syntax error\")");
        return i + 1;
    case ScanKind::Word:
        if (!isKeyword(t)) return name(c, i);
        c.warn(t.start, "'" + t.text + "' is a keyword and cannot stand in an expression (\"Syntax error\")");
        return i + 1;
    default:
        break;
    }
    if (t.is("(")) {
        size_t j = assignment(c, i + 1);
        if (c.at(j).is(")")) return j + 1;
        c.warn(c.at(j).start, "expected ')' here (\"Waiting '()'\")");
        return j;
    }
    if (t.is(")")) return i;  // "()" is 0
    // After "++" or "+=", already reported, the missing value is no news.
    if (i >= 2 && c.tokenFindingIn(c.at(i - 2).start, t.start + 1)) return i;
    c.warn(t.start, t.kind == ScanKind::End ? "the text ends where a value is expected"
                                            : "a value is expected here, not '" + t.text + "' (\"Syntax error\")");
    // The index stays where it is, so the caller still finds the token that ends its construct: in
    // x = ; the ';' closes the statement as usual.
    return i;
}

size_t assignment(LintContext& c, size_t i) {
    LintDepth depth(c);
    if (depth.tooDeep()) return c.tokens.size() - 1;
    const ScanToken& t = c.at(i);
    if (t.kind == ScanKind::Word && c.isVariable(t.text) && c.at(i + 1).is("[") &&
        c.at(closingBracket(c, i + 1)).is("="))
        return assignment(c, variable(c, i) + 1);
    if (t.kind != ScanKind::Word || isKeyword(t) || !c.at(i + 1).is("=")) return relational(c, i);
    if (!c.isVariable(t.text))
        c.warn(t.start, "'" + t.text + "' is assigned but is no declared variable (\"None variable\"); declare it with 'int " +
                            t.text + ";'" + nearestNameHint(c, t.text));
    else if (isArray(c, t))
        c.warn(t.start, "'" + t.text + "' is an array: assign to an element, " + t.text +
                            "[index] = ... (\"Array used without index\")");
    return assignment(c, i + 2);
}

// A number, or a sign and a number, alone: its value; else none.
bool constantIndex(const LintContext& c, size_t first, size_t end, long long& value) {
    bool negative = c.at(first).is("-");
    size_t number = negative || c.at(first).is("+") ? first + 1 : first;
    if (c.at(number).kind != ScanKind::Number || number + 1 != end) return false;
    value = std::stoll("0" + c.at(number).text.substr(0, 12).substr(0, c.at(number).text.find_first_not_of("0123456789")));
    if (negative) value = -value;
    return true;
}

}  // namespace

size_t lintIndex(LintContext& c, size_t open, const std::string& name, long long length) {
    size_t close = assignment(c, open + 1);
    long long value = 0;
    if (constantIndex(c, open + 1, close, value) && (value < 0 || (length > 0 && value >= length)))
        c.warn(c.at(open + 1).start, "the index " + std::to_string(value) + " is outside " + name +
                                         (length > 0 ? ", whose elements are 0 to " + std::to_string(length - 1) : "") +
                                         " (\"Index out of range\")");
    if (!c.at(close).is("]")) {
        c.warn(c.at(close).start, "expected ']' after the index of '" + name + "' (\"Cant find ']'\")");
        return close;
    }
    return close + 1;
}

void checkArraySize(LintContext& c, const ScanToken& size, const std::string& name) {
    long long value = std::stoll("0" + size.text.substr(0, 12).substr(0, size.text.find_first_not_of("0123456789")));
    if (value < 1 || value > maxArrayLength)
        c.warn(size.start, "the size of " + name + " is " + std::to_string(value) + ", outside 1 to " +
                               std::to_string(maxArrayLength) + " (\"Array size out of range\")");
}

size_t lintExpression(LintContext& c, size_t i) { return assignment(c, i); }

size_t lintStatementExpression(LintContext& c, size_t i) {
    // Set only while the expression of a statement is read. Conditions and return values go
    // through lintExpression, where no call can match noToken and so each call counts as used.
    c.statementToken = i;
    size_t end = assignment(c, i);
    c.statementToken = noToken;
    return end;
}
