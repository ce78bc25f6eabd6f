// The extended built-ins: the rule by which a name reaches them, and the clock
// and random numbers, from script text.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "app/builtin_table.h"
#include "app/run_reset.h"
#include "interpreter/builtins.h"
#include "script_run.h"

namespace {

// What a script does with the extended table taken away, as before it came.
ScriptRun runWithoutExtendedTable(const std::string& script) {
    // An empty table leaves no extended name to find. The full table is installed again before
    // returning, so that the tests that follow still reach the extended built-ins.
    installExtendedBuiltins(nullptr, 0);
    ScriptRun run = runScript(script);
    installBuiltinTable();
    return run;
}

// Compares load result, output, error code and exit status, so two runs that print the same but
// end differently still count as different. The script is added to each message to tell which case
// of a loop failed.
void expectSameRun(const ScriptRun& a, const ScriptRun& b, const std::string& script) {
    EXPECT_EQ(a.loaded, b.loaded) << script;
    EXPECT_EQ(a.output, b.output) << script;
    EXPECT_EQ(a.errorCode, b.errorCode) << script;
    EXPECT_EQ(a.exitStatus, b.exitStatus) << script;
}

}  // namespace

// Covers a function, globals, a local and a parameter that carry an extended name. Each script
// must give its expected output and behave the same with the table taken away, which shows that
// the table played no part.
TEST(ExtendedNames, AScriptsOwnNameOfAnExtendedBuiltinWins) {
    struct Case {
        const char* script;
        const char* output;
    };
    for (const Case& c : {
             // Naming the type on the first element lets the braced list take its element type;
             // the plain braces after it are converted to that type.
             Case{"int getrandom(int n) { return n + 1; } int main() { print(getrandom(6)); }", "7"},
             {"int gettime; int main() { gettime = 3; print(gettime * 2); }", "6"},
             {"int gettime; int main() { print(gettime); }", "0"},
             {"int main() { int getrandom; getrandom = 4; print(getrandom + 1); }", "5"},
             {"int f(int setrandomseed) { return setrandomseed; } int main() { print(f(9)); }", "9"},
         }) {
        ScriptRun run = runScript(c.script);
        // An error code of -1 means that the run reported no error.
        EXPECT_EQ(run.errorCode, -1) << c.script;
        EXPECT_EQ(run.output, c.output) << c.script;
        expectSameRun(run, runWithoutExtendedTable(c.script), c.script);
    }
}

TEST(ExtendedNames, EveryOtherNameReadsAsBefore) {
    // Unknown names, names of neither table, and the classic built-ins: the
    // same output, error and report with the extended table as without it.
    for (const char* script : {
             "int main()\r\n{\r\n  print(1);\r\n  nothing;\r\n}\r\n",
             "int main() { print(getrandomx(3)); }",
             "int main() { x = 1; }",
             "int main() { print(getmousex() + 2); putch(65); }",
         }) {
        ScriptRun run = runScript(script);
        expectSameRun(run, runWithoutExtendedTable(script), script);
    }
    // The report shows the 20 characters before the error position and the one at it. The position
    // is the ")" after the name, so the text starts at "in()" and the leading "int ma" is cut off.
    EXPECT_EQ(runScript("int main() { print(nothing); }").output, "\nNone variable in line 0\nin() { print(nothing)");
}

TEST(ExtendedNames, OnlyWhereNoneVariableWouldBeReported) {
    // A bound of 1 leaves only 0 to draw, so the script prints 0 + 2 whatever the seed. Without
    // the table, the same text fails on its first unknown name.
    const std::string script = "int main() { setrandomseed(1); print(getrandom(1) + 2); }";
    EXPECT_EQ(runWithoutExtendedTable(script).errorCode, ErrorNoVariable);
    ScriptRun run = runScript(script);
    EXPECT_EQ(run.errorCode, -1);
    EXPECT_EQ(run.output, "2");
    // A local of the name in one function leaves the built-in to another.
    EXPECT_EQ(startScript("int f() { int gettime; gettime = 8; return gettime; } "
                          "int main() { print(f()); print(getrandom(1)); }"),
              "80");
    // The handler reads its "(" as a classic built-in does.
    EXPECT_EQ(runScript("int main() { print(getrandom + 1); }").errorCode, ErrorWaitingParenthesis);
    // The parenthesis left open here is the one of print; the one of getrandom is closed.
    EXPECT_EQ(runScript("int main() { print(getrandom(3); }").errorCode, ErrorWaitingParenthesis);
    // No variable of this name is declared, so the built-in is reached and finds "=" where its "("
    // has to be.
    EXPECT_EQ(runScript("int main() { gettime = 5; }").errorCode, ErrorWaitingParenthesis);
}

TEST(ExtendedNames, TheClassicTableStaysAsItWas) {
    const BuiltinList classic = classicBuiltins();
    const BuiltinList extended = extendedBuiltins();
    // This stops the test on a mismatch, because entry 39 is read below and would lie past the end
    // of a shorter table.
    ASSERT_EQ(classic.count, 40u);
    EXPECT_STREQ(classic.entries[0].name, "getche");
    EXPECT_STREQ(classic.entries[39].name, "getlastcreatedunit");
    // A lookup gives the position of the entry in its own table and -1 for a name it lacks.
    // Checking both lookups for each name shows that the tables share none and that no name is
    // repeated within a table.
    for (size_t i = 0; i < classic.count; ++i) {
        EXPECT_EQ(findBuiltin(classic.entries[i].name), static_cast<int>(i));
        EXPECT_EQ(findExtendedBuiltin(classic.entries[i].name), -1);
    }
    for (size_t i = 0; i < extended.count; ++i) {
        EXPECT_EQ(findBuiltin(extended.entries[i].name), -1);
        EXPECT_EQ(findExtendedBuiltin(extended.entries[i].name), static_cast<int>(i));
    }
    EXPECT_EQ(interp.builtins.count, classic.count);
}

TEST(RandomNumbers, InRangeAndRepeatableFromASeed) {
    const std::string draws =
        "int main() { int i; setrandomseed(42); for (i = 0; i < 300; i = i + 1) { print(getrandom(6)); } }";
    const std::string first = startScript(draws);
    EXPECT_EQ(startScript(draws), first);
    // Each draw prints one digit with nothing between, so the set of characters is the set of
    // values drawn: all six must turn up in 300 draws, and nothing else, such as a 6 or a minus
    // sign.
    EXPECT_EQ(std::set<char>(first.begin(), first.end()), (std::set<char>{'0', '1', '2', '3', '4', '5'}));
    EXPECT_NE(startScript("int main() { int i; setrandomseed(43); for (i = 0; i < 300; i = i + 1) { "
                          "print(getrandom(6)); } }"),
              first);
    // Bounds below 1 give 0; the largest bound stays below itself.
    EXPECT_EQ(startScript("int main() { print(getrandom(1)); print(getrandom(0)); print(getrandom(-5)); }"), "000");
    // The script prints only for a negative draw, so empty output means that all 100 draws were 0
    // or more.
    EXPECT_EQ(startScript("int main() { int i; i = 0; while (i < 100) { if (getrandom(2147483647) < 0) { print(1); } "
                          "i = i + 1; } }"),
              "");
}

TEST(RandomNumbers, ANewRunIsSeededFromTheClockAgain) {
    const std::string draws = "int main() { int i; for (i = 0; i < 8; i = i + 1) { print(getrandom(1000000)); } }";
    ASSERT_EQ(runScript("int main() { setrandomseed(5); }").errorCode, -1);
    const std::string seeded = startScript(draws);
    // Seeds with 5 again, so that the generator stands where it stood before the first draws. If
    // that seed outlived resetRun(), the same eight numbers would come out. With a million values
    // for each draw, an equal row by chance is next to impossible.
    ASSERT_EQ(runScript("int main() { setrandomseed(5); }").errorCode, -1);
    resetRun();
    EXPECT_NE(startScript(draws), seeded);
}

TEST(RunTime, CountsMillisecondsFromTheStart) {
    installBuiltinTable();
    const std::string before = startScript("int main() { print(gettime()); }");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::string after = startScript("int main() { print(gettime()); }");
    EXPECT_GE(std::stoi(before), 0);
    // Only a lower bound can be checked: sleep_for waits at least the time asked for, but the
    // system may wake the thread later, and running the scripts takes time as well.
    EXPECT_GE(std::stoi(after) - std::stoi(before), 30);
}
