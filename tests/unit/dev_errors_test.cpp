// tests/unit/dev_errors_test.cpp: the errors of vok explained by vok-dev. Each
// script of the table fails in the real interpreter, at loading or in main();
// the diagnostic names the place of the fault, says what is wrong, and quotes
// the report that vok printed, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_support.h"
#include "dev/check.h"
#include "interpreter/state.h"
#include "script_run.h"

namespace {



// One row of the table: a script with a single fault, and where and how the diagnostic must
// describe it.
struct Failing {
    const char* fault;
    std::string script;
    const char* place;  // "line:column" of the diagnostic
    // Searched for anywhere in the message, so the wording around it is free to change.
    const char* fragment;
};


// The error diagnostic for a script that fails: checkScript's first for a
// failed load, else the one of the error that main() met.
Diagnostic diagnosticOfRun(const std::string& script, const ScriptRun& run) {
    // Takes no run as an argument to diagnose: it works from the error that the last run left in
    // the interpreter, so no other script may run in between.
    if (run.loaded) return diagnoseLastError("s", script);
    std::vector<Diagnostic> found = checkScript("s", script);
    // An empty list gives a blank Diagnostic, since front() of an empty vector is undefined.
    return found.empty() ? Diagnostic{} : found.front();
}

}  // namespace

TEST(CheckErrors, ExplainWhatVokReports) {
    const std::vector<Failing> cases = {
        {"a byte that starts no token", inMain("    # x\n"), "3:5", "'#' starts no token"},
        {"a byte-order mark", "\xEF\xBB\xBFint main() {\n}\n", "1:1", "byte-order mark"},
        {"&&", inMain("    if ((n > 0) && (g > 0)) {\n    }\n"), "3:17", "no '&&'"},
        {"! alone", inMain("    n = !g;\n"), "3:9", "no '!'"},
        {"a string not closed", inMain("    puts(\"abc);\n"), "3:10", "not closed on its line"},
        {"a string of 80 bytes", inMain("    puts(\"" + std::string(80, 'a') + "\");\n"), "3:10", "at most 79"},
        {"a global name of 31 characters", "int abcdefghijklmnopqrstuvwxyz12345;\nint main() {\n}\n", "1:5", "at most 30"},
        {"a character constant of two bytes", inMain("    n = 'ab';\n"), "3:9", "one byte between apostrophes"},
        {"a missing '}'", "int main() {\n    if (1) {\n}\n", "1:12", "never closed"},
        {"a global with an initial value", "int g = 5;\nint main() {\n}\n", "1:7", "no initial value"},
        {"a header without ')'", "int main(\n", "1:9", "not closed before the end"},
        {"a missing ';'", "int score, lives;\n\nint main() {\n    score = score + 1\n    lives = 3;\n}\n", "4:22",
         "expected ';'"},
        {"a misspelled built-in", inMain("    prnt(5);\n"), "3:5", "did you mean 'print'?"},
        {"a variable not declared", inMain("    count = 1;\n"), "3:5", "no declared variable"},
        {"too few arguments", withHelper + inMain("    helper();\n"), "6:5", "has 1 parameter but is given 0"},
        {"a unit type other than 0", inMain("    createunit(1, 10, 10);\n"), "3:16", "must be 0"},
        {"two signs", inMain("    n = - -5;\n"), "3:11", "two signs"},
        {"a keyword as a value", inMain("    n = int;\n"), "3:9", "keyword"},
        {"main with parameters", "int main(int a) {\n}\n", "1:5", "no arguments"},
        {"a blank line after return", inMain("    return\n\n    n;\n"), "4:1", "blank line where a value is expected"},
        {"a parameter without a type", "int add(a, b) {\n    return a;\n}\nint main() {\n    add(1, 2);\n}\n", "1:9",
         "needs a type"},
        {"a recursion without end", "int f() {\n    f();\n}\nint main() {\n    f();\n}\n", "2:5", "more than 100 calls"},
        {"a built-in without '('", inMain("    moveimage 1, 2, 3);\n"), "3:5", "call it as moveimage(...)"},
        {"a do body without braces", inMain("    do n = n + 1; while (n < 5);\n"), "3:8", "Waiting while"},
        {"puts of a number", inMain("    puts(5);\n"), "3:10", "print(value)"},
        {"a declaration in an endless loop", inMain("    while (1) {\n        int m;\n    }\n"), "4:13", "more than 200"},
        {"a division by zero", inMain("    n = 5 / 0;\n"), "3:11", "division by zero"},
        {"a for header with a comma", inMain("    for (n = 0, n < 3) {\n    }\n"), "3:15", "two ';'"},
        {"a local with an initial value", inMain("    int m = 5;\n"), "3:11", "no initial value"},
        {"print inside an expression", inMain("    n = print(5) + 1;\n"), "3:9", "statement of its own"},
    };
    for (const Failing& c : cases) {
        ScriptRun run = runScript(c.script);
        // A script that loads and meets no error, shown by the code -1, leaves nothing to explain.
        // The assertion ends the whole test, so the rows after it are not tried.
        ASSERT_TRUE(!run.loaded || run.errorCode != -1) << c.fault << " runs without an error";
        // Copied before the diagnosis, so that the comparison below uses what the run itself left,
        // whatever diagnosing does to the interpreter's state.
        std::string report = interp.lastError.text;
        Diagnostic d = diagnosticOfRun(c.script, run);
        EXPECT_TRUE(d.isError) << c.fault;
        EXPECT_EQ(placed(d), c.place) << c.fault << ": " << d.message;
        EXPECT_NE(d.message.find(c.fragment), std::string::npos) << c.fault << ": " << d.message;
        EXPECT_EQ(d.report, report) << c.fault;
    }
}

// Faults that load but stop vok once their line runs are errors of check
// already, with the report that vok prints when it gets there.
TEST(CheckErrors, ForetellTheReportOfAMissingSemicolon) {
    // The scripts vary what follows the missing ';': a next statement on the next line, after a
    // blank line or on the same line, CRLF line ends, or the '}' of a block. The report has to
    // match in each.
    const std::vector<std::string> scripts = {
        "int score, lives;\n\nint main() {\n    score = score + 1\n    lives = 3;\n}\n",
        inMain("    n = 1\n"),
        inMain("    n = 1\n\n    g = 2;\n"),
        "int n;\r\nint main() {\r\n    n = helper(2) * 3\r\n    n = 1;\r\n}\r\n" + withHelper,
        inMain("    moveimage(0, 1, 2) puts(\"x\");\n"),
        inMain("    if (1) {\n        n = 1\n    } else {\n    }\n"),
    };
    for (const std::string& script : scripts) {
        ScriptRun run = runScript(script);
        // Any other code would mean that the script stopped for a different reason, and the
        // comparison of reports would prove nothing about the ';'.
        ASSERT_EQ(run.errorCode, 6) << script;
        std::string report = interp.lastError.text;
        // Here check is asked although the script loads, unlike in the table above, where a loaded
        // script is diagnosed from its run.
        std::vector<Diagnostic> found = checkScript("s", script);
        // Exactly one finding: the missing ';' must not bring further diagnostics with it. The
        // assertion also keeps found[0] from reading an empty vector.
        ASSERT_EQ(found.size(), 1u) << script;
        EXPECT_TRUE(found[0].isError);
        EXPECT_EQ(found[0].report, report) << script;
    }
}

TEST(CheckErrors, NoMainIsAnError) {
    ScriptRun run = runScript("int helper() {\n    return 1;\n}\n");
    // The failure is recognised by the exit status here, not by an error code.
    ASSERT_EQ(run.exitStatus, 1);
    std::vector<Diagnostic> found = checkScript("s", "int helper() {\n    return 1;\n}\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].isError);
    // Compared with everything the run printed, so the report has to be the whole output and not
    // just a part of it.
    EXPECT_EQ(found[0].report, run.output);
}
