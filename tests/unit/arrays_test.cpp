// Integer arrays, run from whole scripts as the shell runs them: their
// declarations, their elements, their passing to functions, their errors with
// the reports vok prints, and the bound on their memory.
#include <gtest/gtest.h>

#include <string>

#include "interpreter/arrays.h"
#include "interpreter/lexer.h"
#include "script_run.h"

namespace {

struct Case {
    const char* script;
    const char* output;
};

// The message and the line of a report, without the piece of text after it.
std::string reportHead(const std::string& output) {
    size_t start = output.rfind('\n', output.rfind(" in line "));
    return output.substr(start + 1, output.find('\n', start + 1) - start - 1);
}

}  // namespace

TEST(Arrays, ElementsAreReadAndAssignedWhereVariablesStand) {
    for (Case c : {
             Case{"int grid[64]; int main() { grid[9] = 5; grid[2 * 4 + 1] = grid[9] + 1; print(grid[9]); }", "6"},
             // Elements start at 0; a list mixes arrays and plain names.
             {"int a, b[4], c; int main() { a = 1; c = 2; b[3] = 7; print(a + b[0] + b[3] + c); }", "10"},
             {"int main() { int n, seen[n + 3]; seen[2] = 4; print(seen[2] * seen[2] + seen[1]); }", "16"},
             // An assignment to an element is a value, right to left.
             {"int v[2]; int x; int main() { x = v[0] = v[1] = 3; print(x + v[0] + v[1]); }", "9"},
             // The index is any expression, a call and another element too.
             {"int v[5]; int two() { return 2; } int main() { v[two()] = 8; v[v[2] - 4] = 1; print(v[4] + v[2]); }", "9"},
             // A two-dimensional grid is one array: row * width + column.
             {"int g[12]; int main() { int i, j; for (i = 0; i < 3; i = i + 1) { for (j = 0; j < 4; j = j + 1) { "
              "g[i * 4 + j] = i * 10 + j; } } print(g[2 * 4 + 3]); }",
              "23"},
             {"int v[3]; int main() { v[1] = 5; if (v[1] > 4) { print(v[1] == 5); } }", "1"},
             // A local's size is evaluated when its declaration runs; its
             // elements are 0 at every call.
             {"int f(int n) { int local[n]; local[n - 1] = local[n - 1] + n; return local[n - 1]; } "
              "int main() { print(f(3)); print(f(5)); }",
              "35"},
         }) {
        ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.errorCode, -1) << c.script << run.output;
        EXPECT_EQ(run.output, c.output) << c.script;
    }
}

TEST(Arrays, AFunctionTakesAnArrayByReference) {
    EXPECT_EQ(startScript("int grid[4];\n"
                          "int fill(int values[], int start) {\n"
                          "    int i;\n"
                          "    for (i = 0; i < length(values); i = i + 1) { values[i] = start + i; }\n"
                          "}\n"
                          "int sum(int values[]) {\n"
                          "    int i, total;\n"
                          "    for (i = 0; i < length(values); i = i + 1) { total = total + values[i]; }\n"
                          "    return total;\n"
                          "}\n"
                          "int twice(int values[]) { return sum(values) * 2; }\n"
                          "int main() {\n"
                          "    int mine[3];\n"
                          "    fill(grid, 10);\n"
                          "    fill(mine, 1);\n"
                          "    print(sum(grid)); puts(\" \"); print(twice(mine)); puts(\" \"); print(grid[3]);\n"
                          "}\n"),
              "46 \n12 \n13");
}

TEST(Arrays, ErrorsNameTheArrayAndTheValues) {
    struct ErrorCase {
        const char* script;
        int code;
        const char* report;
    };
    for (ErrorCase c : {
             ErrorCase{"int grid[10];\nint main() {\n    grid[10] = 1;\n}", ErrorIndexRange,
                       "Index 10 out of range 0..9 of grid in line 2"},
             {"int grid[10];\nint main() {\n    print(grid[-1]);\n}", ErrorIndexRange,
              "Index -1 out of range 0..9 of grid in line 2"},
             {"int f(int v[]) { return v[3]; }\nint main() { int a[3]; return f(a); }", ErrorIndexRange,
              "Index 3 out of range 0..2 of v in line 0"},
             {"int main() {\n    int n, a[n];\n}", ErrorArraySize, "Size 0 out of range 1..4194304 of a in line 1"},
             {"int main() { int a[4194305]; }", ErrorArraySize, "Size 4194305 out of range 1..4194304 of a in line 0"},
             {"int main() { int a[-3]; }", ErrorArraySize, "Size -3 out of range 1..4194304 of a in line 0"},
             {"int grid[10];\nint main() { grid = 1; }", ErrorArrayWithoutIndex,
              "Array grid used without [index] in line 1"},
             {"int grid[10];\nint main() { print(grid + 1); }", ErrorArrayWithoutIndex,
              "Array grid used without [index] in line 1"},
             {"int main() { int a[2], x; x = a; }", ErrorArrayWithoutIndex, "Array a used without [index] in line 0"},
             {"int x; int v[1];\nint main() { x[2] = 1; }", ErrorNoArray, "x is no array in line 1"},
             {"int x; int v[1];\nint main() { print(1 + x [0]); }", ErrorNoArray, "x is no array in line 1"},
             {"int x; int v[1];\nint main() { print(length(x)); }", ErrorNoArray, "x is no array in line 1"},
             // A parameter is bound, and its argument told wrong, at the function's header.
             {"int f(int v[]) { return 0; }\nint main() { f(3); }", ErrorNoArray, "Argument of v[] is no array in line 0"},
             {"int f(int v) { return 0; }\nint main() { int a[2]; f(a); }", ErrorNoArray,
              "v takes no array: declare it v[] in line 0"},
             {"int v[3];\nint main() { v[1 = 2; }", ErrorClosingBracket, "Cant find ']' in line 1"},
             {"int v[3];\nint main() { [1]; }", ErrorSyntax, "Syntax error in line 1"},
         }) {
        ScriptRun run = runScript(c.script);
        EXPECT_TRUE(run.loaded) << c.script;
        EXPECT_EQ(run.errorCode, c.code) << c.script;
        EXPECT_EQ(reportHead(run.output), c.report) << c.script;
    }
}

TEST(Arrays, AGlobalArrayIsDeclaredAtLoadWithANumberForItsSize) {
    for (Case c : {
             Case{"int a[0]; int main() { }", "\nSize 0 out of range 1..4194304 of a in line 0\nint a[0];Error buffer long jump"},
             {"int n; int a[n]; int main() { }", "\nSize of a must be a number in line 0\nint n; int a[n]Error buffer long jump"},
             {"int a[3; int main() { }", "\nCant find ']' in line 0\nint a[3; Error buffer long jump"},
         }) {
        ScriptRun run = runScript(c.script);
        EXPECT_FALSE(run.loaded) << c.script;
        EXPECT_EQ(run.output, c.output) << c.script;
    }
}

TEST(Arrays, TheRunsArraysTogetherAreBounded) {
    // Four arrays of the largest size fill the bound; a fifth element is too many.
    ScriptRun run = runScript("int a[4194304], b[4194304], c[4194304];\n"
                              "int main() {\n    int d[4194304], e[1];\n}");
    EXPECT_EQ(run.errorCode, ErrorArrayMemory);
    EXPECT_EQ(reportHead(run.output),
              "Too much array memory for e: all arrays together hold 16777216 elements at most in line 2");
    EXPECT_EQ(interp.arrays.elements, maxArrayElements);
    // A local's array ends with its call, so that a loop of calls stays within the bound.
    EXPECT_EQ(startScript("int big() { int a[4194304]; a[4194303] = 1; return a[4194303]; }\n"
                          "int main() { int i, total; for (i = 0; i < 8; i = i + 1) { total = total + big(); } "
                          "print(total); }"),
              "8");
    EXPECT_EQ(interp.arrays.arrays.size(), 0u);
}

TEST(Arrays, BracketsAreReadOnlyInATextThatHasOne) {
    // Without a "[" outside strings, comments and character constants, a
    // "]" is a byte of a name, as it always was.
    for (Case c : {
             Case{"int x]; int main() { x] = 4; print(x]); puts(\"[\"); /* [ */ print('['); }", "4[\n91"},
             // With one, "int small[3];" is an array, no longer a name with brackets.
             {"int small[3]; int main() { small[2] = 1; print(small[2]); }", "1"},
         }) {
        ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.errorCode, -1) << c.script << run.output;
        EXPECT_EQ(run.output, c.output) << c.script;
    }
    for (auto [text, brackets] : {std::pair{"a[1]", true}, {"\"[\"", false}, {"// [", false}, {"/* [ */", false},
                                  {"'['", false}, {"ab[c", true}, {"x] = 1", false}, {"x = [", true}})
        EXPECT_EQ(hasIndexBrackets(text), brackets) << text;
}
