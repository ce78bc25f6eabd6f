/*
 * Loads scripts from strings and from written files, and checks the tables of globals and
 * functions that the scan fills, the state it leaves for a run and the exact report a bad script
 * prints. After a load, the tests look into the global interp directly or ask findFunctionStart
 * and readVariable. Because interp is shared, a load has to replace the tables and stacks left by
 * the one before.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "expression_support.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"
#include "interpreter/nesting.h"
#include "interpreter/statements.h"
#include "interpreter/variables.h"

namespace {

std::string withLineFeeds(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// The value is part of the entry, so an expected "a=0" also checks that a global starts at zero.
// The entries keep the order of the table.
std::vector<std::string> globalNames() {
    std::vector<std::string> names;
    for (const VarRecord& variable : interp.script.globals)
        names.push_back(variable.name + std::string("=") + std::to_string(variable.value));
    return names;
}

// Repeated names stay in the list, which shows that a second function of the same name is recorded
// too.
std::vector<std::string> functionNames() {
    std::vector<std::string> names;
    for (const FuncRecord& function : interp.script.functions) names.push_back(function.name);
    return names;
}

// What a load prints; the load must fail.
std::string failedLoadOf(const std::string& script) {
    // gtest allows one capture of stdout at a time, so the capture has to be ended by
    // GetCapturedStdout before the next call starts another.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadScriptText(script)) << script;
    return testing::internal::GetCapturedStdout();
}

// Binary mode writes the bytes unchanged on every platform; the size check in ReadsTheWholeFile
// depends on that.
std::string writeFile(const char* name, const std::string& bytes) {
    std::string path = testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// The braces in "{", '{' and '}' must not change the nesting depth, or the scan would misjudge
// where a body ends and miss the final d. The variables inner and hidden are inside bodies and so
// are no globals, an extra } follows the first add, and main stands without a type.
const char* const tablesScript =
    "int a, b;\r\n"
    "char c;\r\n"
    "int add(int x, int y) {\r\n"
    "  int inner;\r\n"
    "  if (x) { puts(\"{\"); x = '{'; } \r\n"
    "  return x + y;\r\n"
    "}\r\n"
    "}\r\n"
    "main() { int hidden; }\r\n"
    "char Twice() { { c = '}'; d = '#'; } }\r\n"
    "int add(int z) { }\r\n"
    "int d;\r\n";

}  // namespace

// A function's start is the place just after its opening parenthesis: "int x" for add, and ") {"
// for Twice, which has no parameters. Names are stored in lower case and looked up as given, so
// "twice" is found and "Twice" is not.
TEST(Loader, PreScanFindsOuterFunctionsAndGlobals) {
    for (const std::string& script : {std::string(tablesScript), withLineFeeds(tablesScript)}) {
        ASSERT_TRUE(loadScriptText(script));
        EXPECT_EQ(globalNames(), (std::vector<std::string>{"a=0", "b=0", "c=0", "d=0"}));
        EXPECT_EQ(functionNames(), (std::vector<std::string>{"add", "twice", "add"}));
        EXPECT_EQ(std::string(findFunctionStart("add"), 5), "int x");  // the first of the two
        EXPECT_EQ(std::string(findFunctionStart("twice"), 3), ") {");
        EXPECT_EQ(findFunctionStart("Twice"), nullptr);
        EXPECT_EQ(findFunctionStart("main"), nullptr);
        // The scan runs through the whole text, so the load has to set the position back to the
        // start afterwards.
        EXPECT_EQ(interp.lexer.programPos, interp.lexer.programStart);
    }
}

// The values are set to something other than zero first, since the checks would otherwise pass
// without the load clearing anything.
TEST(Loader, LoadEmptiesTheStacks) {
    interp.calls.localTop = 3;
    interp.calls.callDepth = 2;
    interp.nestingDepth = 7;
    ASSERT_TRUE(loadScriptText("int f() { }"));
    EXPECT_EQ(interp.calls.localTop, 0);
    EXPECT_EQ(interp.calls.callDepth, 0);
    EXPECT_EQ(interp.nestingDepth, 0);
}

// Globals and functions alternate, so both tables grow during the same scan, and the last entry of
// each must still be right.
TEST(Loader, TablesGrowPastAHundred) {
    std::string script;
    for (int i = 0; i < 150; ++i) script += "int v" + std::to_string(i) + ";\r\nint f" + std::to_string(i) + "() { }\r\n";
    ASSERT_TRUE(loadScriptText(script));
    EXPECT_EQ(interp.script.globals.size(), 150u);
    EXPECT_EQ(interp.script.functions.size(), 150u);
    EXPECT_STREQ(interp.script.globals.back().name, "v149");
    EXPECT_NE(findFunctionStart("f149"), nullptr);
}

// Variables and functions have separate tables, so the function v7 and the variable v7 exist side
// by side, and so do both kinds of f7. Within a table the earliest entry of a name counts.
TEST(Loader, FirstOfANameWinsInLargeTables) {
    std::string script = "int v7() { return 1; }\r\n";
    for (int i = 0; i < 500; ++i) script += "int v" + std::to_string(i) + ";\r\nint f" + std::to_string(i) + "() { }\r\n";
    script += "int f7;\r\nint v7;\r\nint f7(int late) { }\r\n";
    ASSERT_TRUE(loadScriptText(script));
    EXPECT_EQ(std::string(findFunctionStart("v7"), 3), ") {");
    EXPECT_EQ(std::string(findFunctionStart("f7"), 3), ") {");  // not the late one
    // The globals v0 to v499 have the indexes 0 to 499, f7 has 500 and the second v7 has 501.
    // Reading v7 must give the 70 of index 7 and not the 71 of index 501.
    interp.script.globals[7].value = 70;
    interp.script.globals[501].value = 71;
    EXPECT_EQ(readVariable("v7"), 70);
    interp.script.globals[500].value = 7;
    EXPECT_EQ(readVariable("f7"), 7);
    // The loop ends at 499, so neither name with 500 was declared, and a lookup in the large
    // tables has to come back empty.
    EXPECT_EQ(findFunctionStart("f500"), nullptr);
    EXPECT_FALSE(variableExists("v500"));
}

// "Error buffer long jump" follows the report directly, without a line end between them. Lines
// count from 0, and "\r\n", "\n" and a mix of both lead to the same number.
TEST(Loader, ErrorsPrintTheirReportAndFailTheLoad) {
    struct Case {
        std::string script;
        std::string printed;
    };
    const std::string longName(maxNameLength + 1, 'n');
    // The excerpt holds at most 21 bytes: "_global_of_many, = 1;" is the last 21 of its script,
    // and an overlong name shows 20 letters and the delimiter after it. A character constant takes
    // one character, so 'ab' fails at the b, where the closing quote was due.
    const Case cases[] = {
        {"int a = 5;", "\nCant find ';' in line 0\nint a = Error buffer long jump"},
        {"int a;\r\nint b = 5;", "\nCant find ';' in line 1\n\nint b = Error buffer long jump"},
        {"int a;\nint b = 5;", "\nCant find ';' in line 1\n\nint b = Error buffer long jump"},
        {"int a;\r\nint b;\r\nint c = 1;", "\nCant find ';' in line 2\n\nint c = Error buffer long jump"},
        {"int a;\nint b;\r\nint c = 1;", "\nCant find ';' in line 2\n\nint c = Error buffer long jump"},
        {"int a, b c;", "\nCant find ';' in line 0\nint a, b c;Error buffer long jump"},
        {"int first_global_of_many, = 1;", "\nCant find ';' in line 0\n_global_of_many, = 1;Error buffer long jump"},
        {"int main() {\r\n  x = 1;\r\n", "\nNon-balanced '{}' in line 2\n\nError buffer long jump"},
        {"int main() {\r\n  { x = 1; }", "\nNon-balanced '{}' in line 1\n\n  { x = 1; }Error buffer long jump"},
        {"int f(int a", "\nWaiting '()' in line 0\nint f(int aError buffer long jump"},
        {"int f() { x = 'ab'; }", "\nWaiting closing '\"' in line 0\nint f() { x = 'abError buffer long jump"},
        {"int f() { x = '", "\nWaiting closing '\"' in line 0\nint f() { x = 'Error buffer long jump"},
        {"int f() {\r\n  puts(\"abc\r\n}", "\nSyntax error in line 2\n\n  puts(\"abc\rError buffer long jump"},
        {"int f() { x = #; }", "\nSyntax error in line 0\nint f() { x = #Error buffer long jump"},
        {"int " + longName + ";", "\nSyntax error in line 0\n" + std::string(20, 'n') + ";Error buffer long jump"},
        {"int " + longName + "() { }", "\nSyntax error in line 0\n" + std::string(20, 'n') + "(Error buffer long jump"},
        {"int a, " + longName + ";", "\nSyntax error in line 0\n" + std::string(20, 'n') + ";Error buffer long jump"},
    };
    for (const Case& c : cases) EXPECT_EQ(failedLoadOf(c.script), c.printed) << c.script;
}

// One name of the greatest length serves a global and a function. The constants hold a double
// quote, a byte that is an error outside quotes, and a parenthesis; finding e after the body shows
// that none of them upset the scan.
TEST(Loader, LongestNamesAndOddConstantsLoad) {
    const std::string name(maxNameLength, 'm');
    ASSERT_TRUE(loadScriptText("int " + name + ";\r\nchar " + name + "() { x = '\"'; y = '\xC8'; z = ')'; }\r\nint e;"));
    EXPECT_EQ(globalNames(), (std::vector<std::string>{name + "=0", "e=0"}));
    EXPECT_EQ(functionNames(), (std::vector<std::string>{name}));
}

// The long comment puts the second global more than 20000 bytes into the file, so a read that
// stopped early would lose it or fail, and the size check would catch missing bytes as well.
TEST(Loader, ReadsTheWholeFile) {
    std::string big = "int first;\r\n/*" + std::string(20000, 'x') + "*/\r\nint last;\r\n";
    ASSERT_TRUE(loadScript(writeFile("big.txt", big).c_str()));
    EXPECT_EQ(globalNames(), (std::vector<std::string>{"first=0", "last=0"}));
    EXPECT_EQ(static_cast<size_t>(interp.lexer.programEnd - interp.lexer.programStart), big.size());

    // A byte 0x1a at the end of the file is dropped and does not reach the lexer.
    ASSERT_TRUE(loadScript(writeFile("ctrlz.txt", "int a;\x1a").c_str()));
    EXPECT_EQ(std::string(interp.lexer.programStart), "int a;");

    // An empty file is a valid script. The load before it left the global a, so the empty tables
    // also show that old entries are removed.
    ASSERT_TRUE(loadScript(writeFile("empty.txt", "").c_str()));
    EXPECT_EQ(interp.lexer.programStart, interp.lexer.programEnd);
    EXPECT_TRUE(interp.script.globals.empty());
    EXPECT_TRUE(interp.script.functions.empty());
}

// The path is printed just as it was passed, with its double slash, and without the "Error buffer
// long jump" that ends the reports of bad scripts.
TEST(Loader, MissingFileIsNamed) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadScript("no/such/folder//script.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cant open file: no/such/folder//script.txt");
}
