#include "interpreter/errors.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "interpreter/console.h"
#include "interpreter/debug_hook.h"
#include "interpreter/state.h"

const char* const errorMessages[errorMessageCount] = {
    "Syntax error",
    "Non-balanced '()'",
    "выражение отсутствует",
    "ожидается знак равенства",
    "None variable",
    "ошибка в параметре",
    "Cant find ';'",
    "Non-balanced '{}'",
    "Cant find this function",
    "ожидается спецификатор типа",
    "Too many exuct function in argument",
    "'return' is not in function",
    "Waiting '()'",
    "Waiting while",
    "Waiting closing '\"'",
    "None string",
    "Too many local variables",
    "X/0 Delenie na NULL",
    "Index out of range",
    "Array size out of range",
    "Too much array memory",
    "Array used without index",
    "No array",
    "Cant find ']'",
};

namespace {

constexpr std::ptrdiff_t contextReach = 20;  // bytes the context reaches back

// Line ends from the second byte of the text through the byte at `position`:
// every CR, and every LF that no CR comes before, so LF and CR LF texts agree.
long lineEndsBefore(const char* position) {
    long count = 0;
    for (const char* q = interp.lexer.programStart + 1; q <= position; ++q)
        if (*q == '\r' || (*q == '\n' && q[-1] != '\r')) ++count;
    return count;
}

// The text before the position, back to the line's start or contextReach bytes,
// through the byte at the position; the NUL that ends the text is left out.
std::string_view contextAt(const char* position) {
    const char* p = position;
    while (p > interp.lexer.programStart && *p != '\n' && position - p < contextReach) --p;
    size_t length = static_cast<size_t>(position - p) + (position < interp.lexer.programEnd ? 1 : 0);
    return std::string_view(p, length);
}

bool reportsPrinted = true;

}  // namespace

void setErrorReportsPrinted(bool printed) { reportsPrinted = printed; }

void reportError(int code) { reportErrorMessage(code, errorMessages[code]); }

void reportErrorMessage(int code, const std::string& message) {
    const LexerState& lexer = interp.lexer;
    ErrorReport& report = interp.lastError;
    report.code = code;
    report.position = static_cast<size_t>(lexer.programPos - lexer.programStart);
    // A debugger may have the lexer read a text of its own (an expression to
    // evaluate), which has no place in the script's lines.
    const bool inScript = std::less_equal<const char*>()(lexer.programStart, lexer.programPos) &&
                          std::less_equal<const char*>()(lexer.programPos, lexer.programEnd);
    report.line = inScript ? lineEndsBefore(lexer.programPos) : 0;
    report.text = "\n";
    report.text += message;
    report.text += " in line ";
    report.text += std::to_string(report.line);
    report.text += "\n";
    std::string_view context = inScript ? contextAt(lexer.programPos) : std::string_view();
    if (reportsPrinted) {
        consoleWrite(report.text);
        consoleFlush();
        consoleWrite(context);
    }
    consoleFlush();
    report.text += context;
    if (debugAttachment.hook) debugAttachment.hook->atError();
    throw ScriptError{code};
}
