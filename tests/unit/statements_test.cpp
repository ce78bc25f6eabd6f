// Statements, blocks, declarations and calls of script functions, run from
// whole scripts as the shell runs them.
#include <gtest/gtest.h>

#include <string>

#include "interpreter/nesting.h"
#include "script_run.h"

namespace {

struct Case {
    const char* script;
    const char* output;
};

void expectOutputs(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        ScriptRun run = runScript(c.script);
        EXPECT_TRUE(run.loaded) << c.script;
        EXPECT_EQ(run.errorCode, -1) << c.script;
        EXPECT_EQ(run.output, c.output) << c.script;
    }
}

void expectErrors(std::initializer_list<std::pair<const char*, int>> cases) {
    for (const auto& [script, code] : cases) {
        ScriptRun run = runScript(script);
        EXPECT_TRUE(run.loaded) << script;
        EXPECT_EQ(run.errorCode, code) << script;
    }
}

}  // namespace

TEST(Statements, ControlStatementsRunTheirBodies) {
    expectOutputs({
        {"int main() { if (1) { print(1); } else { print(2); } print(3); }", "13"},
        {"int main() { if (0) { print(1); } else { print(2); } print(3); }", "23"},
        {"int main() { if (0) { print(1); } else print(2); print(3); }", "23"},
        {"int main() { if (0) { print(1); } print(3); }", "3"},
        {"int i; int main() { i = 0; while (i < 3) { print(i); i = i + 1; } print(9); }", "0129"},
        {"int i; int main() { i = 5; do { print(i); i = i + 1; } while (i < 3); print(9); }", "59"},
        {"int i; int main() { i = 0; do { print(i); i = i + 1; } while (i < 3); print(9); }", "0129"},
        {"int i; int main() { for (i = 0; i < 3; i = i + 1) { print(i); } print(9); }", "0129"},
        {"int i; int main() { i = 0; for (; i < 3; i = i + 1) { print(i); } print(9); }", "0129"},
        {"int i; int main() { for (i = 0; i < 3;) { print(i); i = i + 1; } print(9); }", "0129"},
        // An empty condition is 0: the body never runs.
        {"int i; int main() { for (i = 0;; i = i + 1) { print(i); } print(9); }", "9"},
        {"int main() { for (;;) { print(1); } print(9); }", "9"},
        // Conditions need no parentheses of their own.
        {"int main() { if 2 > 1 { print(1); } }", "1"},
    });
}

TEST(Statements, BlockQuirks) {
    expectOutputs({
        // A bare inner block ends the outer one: the "}" after b = 2 ends main.
        {"int a; int b; int d; int main() { a = 1; { b = 2; } d = 3; print(d); }", ""},
        // An else after a branch that ran is skipped by the block around the if.
        {"int main() { if (1) print(1); else { print(2); } print(3); }", "13"},
        // Tokens that start no statement are passed over.
        {"int main() { ; 5; \"text\"; print(1);;; }", "1"},
        // A while or do without braces as the body of another statement makes one
        // pass and leaves the text on its keyword; the block around goes on from there.
        {"int i; int main() { i = 0; if (i == 0) while (i < 3) { i = i + 1; } print(i); }", "3"},
        {"int i; int main() { i = 0; if (i == 0) do { i = i + 1; } while (i < 3); print(i); }", "3"},
        // Here the block around is the for body: one while pass per for pass.
        {"int j; int k; int main() { for (k = 0; k < 2; k = k + 1) while (j < 5) { j = j + 1; print(j); } }",
         "12"},
    });
}

TEST(Statements, SkippedTextPassesCharacterConstantsWhole) {
    expectOutputs({
        {"int x; int main() { if (0) { x = '}'; x = '{'; x = '#'; } print(1); }", "1"},
        {"int i; int main() { for (i = 0; i < 2; i = i + 1 + ')' - ')') { print(i); } print(9); }", "019"},
    });
}

TEST(Statements, TheEndOfTheTextInsideAConstructStopsTheReading) {
    expectErrors({
        // The skipped body's first token is taken as its "{", so here the "}" of
        // main opens the count and the text ends before it closes.
        {"int main() { if (0) }", ErrorBraces},
        {"int main() { while (0) }", ErrorBraces},
        {"int i; int main() { for (i = 0; i < 1; i = (i + 1 }", ErrorWaitingParenthesis},
        {"int main() { do }", ErrorWaitingWhile},
    });
}

TEST(Statements, StatementErrors) {
    expectErrors({
        {"int x; int main() { x = 1 print(1); }", ErrorSemicolon},
        {"int main() { int a b; }", ErrorSemicolon},
        {"int i; int main() { for (i = 0 i < 1; i = i + 1) { } }", ErrorSemicolon},
        {"int i; int main() { for (i = 0; i < 1 i = i + 1) { } }", ErrorSemicolon},
        {"int main() { do { } print(1); }", ErrorWaitingWhile},
        {"int f(a) { return 0; } int main() { f(1); }", ErrorTypeExpected},
        {"int f(int a b) { return 0; } int main() { f(1); }", ErrorWaitingParenthesis},
        {"int f() { return 0; } int main() { f; }", ErrorWaitingParenthesis},
        // A string literal is no ")": the list is not empty, and the literal is no operand.
        {"int f() { return 0; } int main() { f(\")\"); }", ErrorSyntax},
        // Longer names than a record holds are refused, never cut.
        {"int main() { int abcdefghijabcdefghijabcdefghijk; }", ErrorSyntax},
        {"int f(int abcdefghijabcdefghijabcdefghijk) { return 0; } int main() { f(1); }", ErrorSyntax},
    });
    expectOutputs({{"int main() { int abcdefghijabcdefghijabcdefghij; abcdefghijabcdefghijabcdefghij = 4; "
                    "print(abcdefghijabcdefghijabcdefghij); }",
                    "4"}});
}

TEST(Statements, DeclarationsPushEveryTimeTheyRun) {
    // One name, declared on every pass: main's i and 199 x fill the 200 entries.
    ScriptRun run = runScript("int g; int main() { int i; i = 0; while (1) { int x; i = i + 1; g = i; } }");
    EXPECT_EQ(run.errorCode, ErrorTooManyLocals);
    EXPECT_EQ(globalValue("g"), maxLocalVariables - 1);
    // A later declaration hides an earlier one; locals hide globals; each call
    // has its own locals.
    expectOutputs({
        {"int main() { int a; a = 1; int a; print(a); a = 2; print(a); }", "02"},
        {"int a; int f() { int a; a = 7; return a; } int main() { a = 3; print(f()); print(a); }", "73"},
        {"int main() { int a, b; a = 1; b = 2; print(a + b); }", "3"},
    });
}

TEST(Statements, RecursionUpToTheCallStackLimit) {
    // main() is one running call, so f(99) is the hundredth.
    const char* script = "int deepest; int limit;"
                         "int f(int n) { deepest = n; if (n < limit) { f(n + 1); } return n; }"
                         "int main() { limit = %d; f(1); print(deepest); }";
    char text[256];
    std::snprintf(text, sizeof text, script, maxCallDepth - 1);
    ScriptRun run = runScript(text);
    EXPECT_EQ(run.errorCode, -1);
    EXPECT_EQ(run.output, std::to_string(maxCallDepth - 1));
    std::snprintf(text, sizeof text, script, maxCallDepth);
    run = runScript(text);
    EXPECT_EQ(run.errorCode, ErrorCallDepth);
    EXPECT_EQ(globalValue("deepest"), maxCallDepth - 1);
    // The next run starts from empty stacks.
    expectOutputs({{"int f(int n) { return n * 2; } int main() { print(f(21)); }", "42"}});
}

TEST(Statements, ArgumentsAndParameters) {
    expectOutputs({
        // Left to right, before the callee's frame exists; the first parameter
        // names the first argument.
        {"int show(int a, char b) { print(a); print(b); return 0; } int main() { show(putch(1), putch(2)); }",
         "1212"},
        // Arguments are evaluated in the caller's scope.
        {"int a; int f(int a, int b) { return a - b; } int main() { int a; a = 10; print(f(a, a + 1)); }", "-1"},
        {"int f() { return 3; } int main() { print(f( )); }", "3"},
        {"int f(int a,) { return a; } int main() { print(f(4)); }", "4"},
        // Extra arguments stay nameless.
        {"int f(int a) { return a; } int main() { print(f(5, 6, 7)); }", "5"},
        // A call inside an argument collects its own arguments on top.
        {"int sub(int a, int b) { return a - b; } int main() { print(sub(sub(9, 1), sub(5, 2))); }", "5"},
        // A parameter or local named like a function or a built-in is assigned
        // to, but read as a call, as a global of that name is.
        {"int f() { return 9; } int g(int f) { f = 4; print(f() + 1); return 0; } int main() { g(1); }", "10"},
        {"int main() { int putch; putch = 5; putch(putch + 1); }", "11"},
    });
    // Fewer arguments than parameters: the parameter would name a caller's variable.
    expectErrors({{"int f(int a, int b) { return b; } int main() { int x; x = 1; print(f(x)); }", ErrorParameter},
                  {"int f(int a) { return a; } int main() { print(f()); }", ErrorParameter}});
}

TEST(Statements, ManyArgumentsInOneCall) {
    // More than 32 arguments; the local stack still bounds them.
    std::string params = "int p0";
    std::string args = "0";
    for (int i = 1; i < 40; ++i) {
        params += ", int p" + std::to_string(i);
        args += ", " + std::to_string(i);
    }
    expectOutputs({{("int f(" + params + ") { return p0 + p39 * 100; } int main() { print(f(" + args + ")); }")
                        .c_str(),
                    "3900"}});
    std::string many = repeated("1, ", maxLocalVariables) + "1";
    expectErrors({{("int f() { return 0; } int main() { f(" + many + "); }").c_str(), ErrorTooManyLocals}});
}

TEST(Statements, ReturnValues) {
    expectOutputs({
        // return; gives 0; a body that ends without return gives the last value
        // any return stored.
        {"int f() { return 7; } int g() { } int h() { return; } int main() { print(f()); print(g()); "
         "print(h()); print(g()); }",
         "7700"},
        // A return anywhere in the body ends the whole call at once.
        {"int i; int f() { i = 0; while (i < 3) { i = i + 1; if (i == 1) { return i; } print(i); } return 9; }"
         "int main() { print(f()); print(i); }",
         "11"},
        {"int i; int f() { for (i = 0; i < 5; i = i + putch(1)) { return 4; } return 9; } int main() { print(f()); }",
         "4"},
        {"int f() { do { return 2; } while (1); } int main() { print(f()); }", "2"},
        {"int f() { if (0) { } else { return 3; } return 9; } int main() { print(f()); }", "3"},
        {"int f() { while (1) while (1) if (1) return 6; } int main() { print(f()); }", "6"},
    });
}

TEST(Statements, NestingIsBoundedForUnbracedBodies) {
    // main's call and its body are two levels, each if body one more; the
    // innermost end adds none and shows that the deepest body ran.
    auto nestedIfs = [](int count) { return "int main() { " + repeated("if 1 ", count) + "end; }"; };
    EXPECT_EQ(runScript(nestedIfs(maxNestingDepth - 2)).exitStatus, 0);
    EXPECT_EQ(runScript(nestedIfs(maxNestingDepth - 1)).errorCode, ErrorSyntax);
    EXPECT_EQ(runScript("int main() { " + repeated("while 1 ", maxNestingDepth) + "; }").errorCode, ErrorSyntax);
}

TEST(Statements, NestingIsBoundedForCallsInArguments) {
    // main's call and body, the "=", each f being called, and the innermost f's body.
    auto nestedCalls = [](int count) {
        return "int x; int f(int a) { return a + 1; } int main() { x = " + repeated("f(", count) + "0" +
               repeated(")", count) + "; }";
    };
    ScriptRun run = runScript(nestedCalls(maxNestingDepth - 4));
    EXPECT_EQ(run.errorCode, -1);
    EXPECT_EQ(globalValue("x"), maxNestingDepth - 4);
    EXPECT_EQ(runScript(nestedCalls(maxNestingDepth - 3)).errorCode, ErrorSyntax);
}

TEST(Statements, EndAndMissingFunctions) {
    ScriptRun run = runScript("int main() { print(1); end; print(2); }");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, "1");
    run = runScript("int f() { print(1); end; } int main() { f(); print(2); }");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, "1");
    // A header without a type before its name is no function.
    run = runScript("main() { print(1); }");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, "main() not found!\n");
}

TEST(Statements, CallScriptFunctionFindsLowerCaseNamesOnly) {
    ASSERT_TRUE(loadScriptText("int Tick() { print(5); }"));
    setProcessEndHandler([](int status) { throw ProcessEnded{status}; });
    testing::internal::CaptureStdout();
    int status = -1;
    try {
        callScriptFunction("tick");
        callScriptFunction("Tick");
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }
    setProcessEndHandler(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "5Tick() not found!\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(interp.calls.localTop, 0);
    EXPECT_EQ(interp.calls.callDepth, 0);
}

TEST(Statements, AFunctionStartedByNameTakesNoParameters) {
    EXPECT_EQ(runScript("int main(int a) { print(1); }").errorCode, ErrorSyntax);
}

TEST(Statements, TheLastErrorIsKeptWithItsPlace) {
    const std::string script = "int main()\r\n{\r\n  print(1);\r\n  nothing;\r\n}\r\n";
    ScriptRun run = runScript(script);
    const ErrorReport& report = interp.lastError;
    EXPECT_EQ(run.errorCode, ErrorNoVariable);
    EXPECT_EQ(report.code, ErrorNoVariable);
    EXPECT_EQ(report.line, 3);
    EXPECT_EQ(script.substr(0, report.position), "int main()\r\n{\r\n  print(1);\r\n  nothing");
    EXPECT_EQ(run.output, "1" + report.text);
    EXPECT_EQ(report.text, "\nNone variable in line 3\n\n  nothing;");
}

// The statement bound counts every statement read, the "{" of a body too:
// with a bound of L, main()'s "{" and L - 1 assignments run, then the next
// statement is a syntax error. Without a bound all of them run.
TEST(Statements, TheStatementBoundEndsTheRunAtItsCount) {
    std::string script = "int n; int main() {";
    for (int i = 1; i <= 600; ++i) script += " n = " + std::to_string(i) + ";";
    script += " }";
    struct Case { uint64_t limit; int32_t n; };
    for (Case c : {Case{0, 0}, {1, 0}, {2, 1}, {255, 254}, {256, 255}, {257, 256}, {513, 512}}) {
        limitStatements(c.limit);
        EXPECT_EQ(runScript(script).errorCode, ErrorSyntax) << c.limit;
        EXPECT_EQ(globalValue("n"), c.n) << c.limit;
    }
    limitStatements(unlimitedStatements);
    EXPECT_EQ(runScript(script).errorCode, -1);
    EXPECT_EQ(globalValue("n"), 600);
}
