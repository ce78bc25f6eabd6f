/*
 * Turns an error code and the position where the interpreter reported it into a message in plain
 * words and the byte it should point at. explainError scans the text into tokens and first looks
 * for a lint finding that describes the same fault, since that already has a place and a message.
 * Failing that, fallback works from the code and the tokens around the position. The reported
 * position often lies after the fault, so much of the code here walks backwards from it.
 */
#include "dev/explain.h"

#include <algorithm>

#include "dev/builtin_shapes.h"
#include "dev/diagnostics.h"
#include "dev/script_scan.h"
#include "interpreter/errors.h"

namespace {

// One error's surroundings. The text is only a view, so the caller's string must outlive it, and
// the token list must not change while pointers from before() are in use.
struct Place {
    std::string_view text;
    std::vector<ScanToken> tokens;  // ends with the End token
    size_t position;

    // The last token that starts before the position: the one vok had just read.
    const ScanToken* before() const {
        // The comparison is strict: in "x = 5" with position 2 the result is "x", not the "=" that
        // starts there. Null when no token starts earlier.
        const ScanToken* found = nullptr;
        for (const ScanToken& t : tokens)
            if (t.kind != ScanKind::End && t.start < position) found = &t;
        return found;
    }
    // The first token that starts at the position or after it.
    const ScanToken& atOrAfter() const {
        for (const ScanToken& t : tokens)
            if (t.start >= position) return t;
        return tokens.back();
    }
    // Falls back to the position itself when nothing comes before it, so there is an offset to
    // report even at the start of the text.
    size_t beforeStart() const { return before() ? before()->start : position; }
    std::string beforeText() const { return before() ? before()->text : ""; }
    size_t lineStart() const {
        size_t p = std::min(position, text.size());
        while (p > 0 && text[p - 1] != '\n' && text[p - 1] != '\r') --p;
        return p;
    }
};

// Tries the strictest match first: same code and exact report position, then same code on the same
// line, then, for ErrorParameter alone, a single candidate anywhere in the script. Null leaves the
// explanation to fallback.
const LintFinding* findingFor(const Place& place, int code, const std::vector<LintFinding>& findings) {
    for (const LintFinding& f : findings)
        if (f.stopsWhenRun && f.errorCode == code && f.reportAt == place.position) return &f;
    // The fault comes first and vok notices it at the token after it, so on
    // the line of the position, at or before it.
    const LintFinding* best = nullptr;
    // There is no early exit, so the last match in the list wins; with findings in line order that
    // is the one nearest the position.
    for (const LintFinding& f : findings)
        if (f.errorCode == code && f.offset <= place.position && f.offset >= place.lineStart()) best = &f;
    if (best || code != ErrorParameter) return best;
    // Too few arguments are reported at the parameter they lack, in the
    // function's header; a single call found with too few is the one.
    for (const LintFinding& f : findings)
        if (f.errorCode == code) {
            // Two candidates leave no way to tell which call was running, so neither is blamed.
            if (best) return nullptr;
            best = &f;
        }
    return best;
}

// The "{" that the loader finds open at the end of the text, counting only
// braces that stand alone.
const ScanToken* unclosedBrace(const Place& place) {
    // Set only when the depth leaves 0, so it is the outermost open block: for "{ { }" the first
    // brace is returned. A "}" at depth 0 is ignored rather than making the depth negative.
    const ScanToken* open = nullptr;
    int depth = 0;
    for (const ScanToken& t : place.tokens) {
        if (t.kind != ScanKind::Brace) continue;
        if (t.text == "{" && depth++ == 0) open = &t;
        if (t.text == "}" && depth > 0) --depth;
    }
    return depth > 0 ? open : nullptr;
}

// Whether token k is inside the parameter list of a function header: the
// header's name, else empty.
std::string headerAround(const Place& place, size_t k, int& parameters) {
    // Starts at 1 and grows with each comma passed on the way back, so it gives the place of token
    // k in the list, not the length of the list: for "b" in "int f(int a, int b)" it is 2. It
    // means something only when a name is returned.
    parameters = 1;
    for (size_t i = k; i-- > 0;) {
        const ScanToken& t = place.tokens[i];
        if (t.is(",")) ++parameters;
        if (t.is("(")) {
            // The type before the name is what tells a header from a call or from "for (". The
            // test of i keeps the look two tokens back inside the list.
            bool typed = i >= 2 && (place.tokens[i - 2].is("int") || place.tokens[i - 2].is("char"));
            return typed && place.tokens[i - 1].kind == ScanKind::Word ? place.tokens[i - 1].text : "";
        }
        // These tokens cannot stand between a parameter and the "(" of its header, so the search
        // ends.
        if (t.is(")") || t.is(";") || t.kind == ScanKind::Brace) return "";
    }
    return "";
}

// The pointer must point into place.tokens. Null gives 0, the same as the first token, so callers
// for whom that matters test the pointer first.
size_t indexOf(const Place& place, const ScanToken* t) { return t ? static_cast<size_t>(t - place.tokens.data()) : 0; }

// The name of the call whose ")" vok had just read.
size_t callBefore(const Place& place) {
    const ScanToken* close = place.before();
    if (!close || !close->is(")")) return place.beforeStart();
    int depth = 0;
    // Matches parentheses backwards from the ")". In "f(g(1))" the depth rises to 2, falls to 1 at
    // g's "(" and to 0 at f's, so the offset is that of "f". If no match is found, the ")" itself
    // is used.
    for (size_t i = indexOf(place, close) + 1; i-- > 0;) {
        if (place.tokens[i].is(")")) ++depth;
        if (place.tokens[i].is("(") && --depth == 0) return i > 0 ? place.tokens[i - 1].start : place.tokens[i].start;
    }
    return place.beforeStart();
}

// Explains from the code and the nearby tokens alone. The offset is usually the start of the token
// before the position; cases whose fault lies elsewhere choose their own.
Explanation fallback(const Place& place, int code) {
    const ScanToken* t = place.before();
    std::string quoted = "'" + place.beforeText() + "'";
    switch (code) {
    case ErrorSyntax: {
        // The count is needed only to call headerAround; here just the header's name matters.
        int parameters = 0;
        std::string header = t ? headerAround(place, indexOf(place, t), parameters) : "";
        if (!header.empty())
            return {t->start, "vok calls " + header + "() itself, with no arguments (it is main, a timer's or a key's "
                              "function): its parameter list must be empty"};
        return {place.beforeStart(), "vok cannot read the text at " + quoted +
                                         ": a value (a number, a name or '(') was expected, or the nesting of "
                                         "parentheses, signs, calls and bodies is deeper than 1000 levels"};
    }
    case ErrorNoExpression:
        return {place.position, "a blank line where a value is expected: vok reads it as an empty token (after "
                                "'return', before an argument); keep the expression together"};
    // Suggestions come from the script's own names and both built-in tables. "pust" is one swap
    // from "puts", within the one edit allowed for four letters; on a tie the earlier candidate
    // stays, so the script's names come first.
    case ErrorNoVariable: {
        std::vector<std::string> names = declaredNames(place.text);
        for (const BuiltinShape* shape = builtinShapes; shape->name; ++shape) names.push_back(shape->name);
        for (const BuiltinShape* shape = extendedBuiltinShapes; shape->name; ++shape) names.push_back(shape->name);
        std::string nearest = nearestName(place.beforeText(), names);
        return {place.beforeStart(), quoted + " is no variable of this function, no global, function or built-in" +
                                         (nearest.empty() ? "" : "; did you mean '" + nearest + "'?")};
    }
    case ErrorParameter: {
        int parameters = 0;
        std::string header = t ? headerAround(place, indexOf(place, t), parameters) : "";
        if (!header.empty())
            return {t->start, header + "() was called with fewer arguments than its parameters; give it " +
                                  std::to_string(parameters) + " or more"};
        return {place.beforeStart(), "the unit type of createunit must be 0, the only type"};
    }
    // Points just behind the last token instead of at the next one, which may be lines below: for
    // "x = 1", a line end and "y = 2;", position 6 gives offset 5, right after the 1, and the
    // message names 'y'.
    case ErrorSemicolon: {
        const ScanToken& next = place.atOrAfter();
        return {t ? t->end() : place.position,
                "expected ';' before " + (next.kind == ScanKind::End ? "the end of the text" : "'" + next.text + "'")};
    }
    case ErrorBraces:
        if (const ScanToken* open = unclosedBrace(place))
            return {open->start, "this '{' is never closed: the script ends while it is open; a '}' is missing, or "
                                 "one stuck to a word (like 'x}') does not count"};
        return {place.beforeStart(), "vok skipped a block up to the end of the text: a body without braces was "
                                     "skipped and swallowed the text after it, or a brace stuck to a word was not counted"};
    case ErrorTypeExpected:
        return {place.beforeStart(), "the parameter " + quoted + " needs 'int' or 'char' before its name"};
    case ErrorCallDepth:
        return {callBefore(place), "more than 100 calls of script functions run at once: a recursion that does not "
                                     "end, or goes too deep"};
    case ErrorWaitingParenthesis:
        // At the end of the text there is no wrong token to name, so the message speaks of an
        // unclosed "(" instead.
        if (place.position >= place.text.size())
            return {place.beforeStart(), "a '(' is not closed before the end of the text: a function's or a for's "
                                         "header lacks its ')'"};
        return {place.beforeStart(), "expected '(' or ')' here, not " + quoted};
    case ErrorWaitingWhile:
        return {place.beforeStart(), "a do body must be a block in braces followed by 'while (condition);', not " + quoted};
    case ErrorClosingQuote:
        return {place.beforeStart(), "a character constant is one byte between apostrophes, and puts takes a string "
                                     "literal"};
    case ErrorTooManyLocals:
        return {place.beforeStart(), "more than 200 locals and arguments in all running calls together: a declaration "
                                     "inside a loop body adds one each pass, or a recursion goes deep"};
    case ErrorDivisionByZero:
        // Goes back from the last token read, itself included, to the nearest "/" or "%", as the
        // divisor may be several tokens long: from the ")" of "a / (b - b)" it reaches the "/".
        for (size_t i = indexOf(place, t) + 1; i-- > 0;)
            if (place.tokens[i].is("/") || place.tokens[i].is("%"))
                return {place.tokens[i].start, "division by zero: the right side of '" + place.tokens[i].text +
                                                   "' is 0 here; check it before dividing"};
        return {place.beforeStart(), "division by zero"};
    default:
        return {place.beforeStart(), std::string("vok reports \"") + errorMessages[code] + "\" here"};
    }
}

}  // namespace

Explanation explainError(std::string_view text, int code, size_t position, const std::vector<LintFinding>& findings) {
    Place place{readableText(text), {}, 0};
    place.tokens = scanScript(place.text);
    // Positions past the end are moved to the end of the readable text, which may happen when a
    // report comes after the last token.
    place.position = std::min(position, place.text.size());
    // This range check must come before fallback, whose default case uses the code as an index
    // into errorMessages.
    if (code < 0 || code >= errorMessageCount) return {place.position, "vok reports an error here"};
    if (const LintFinding* f = findingFor(place, code, findings)) return {f->offset, f->message};
    return fallback(place, code);
}
