// dev/lint.h: what vok-dev finds in a script's text beyond what loading it
// finds: the traps of the language that load without an error but do not do
// what they seem to, and the faults that stop vok once the line runs.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LintFinding {
    size_t offset;        // the byte the caret goes under
    std::string message;  // plain English: what happens and what to write instead
    // The error vok reports for it, -1 for a trap that vok does not report.
    int errorCode = -1;
    // A fault that certainly stops vok once its line runs, with its report made
    // at `reportAt`; else a trap, or a fault that may or may not be reached.
    bool stopsWhenRun = false;
    size_t reportAt = 0;
};

// Every finding in `text`, in the order of the text. Never fails, whatever the
// bytes; reads nothing of the interpreter's state.
std::vector<LintFinding> lintScript(std::string_view text);

// The names a script declares: its functions, globals, parameters and locals.
std::vector<std::string> declaredNames(std::string_view text);
