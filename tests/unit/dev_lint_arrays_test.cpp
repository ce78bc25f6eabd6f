// vok-dev check on scripts with arrays: each trap found where it stands, and
// nothing said of arrays used right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev/check.h"

namespace {

std::string found(const std::string& script) {
    std::string text;
    for (const Diagnostic& d : checkScript("s", script)) text += formatDiagnostic(d);
    return text;
}

const std::string arrays = "int grid[10], n;\nint sum(int values[]) {\n    return values[0] + length(values);\n}\n";

}  // namespace

TEST(CheckArrays, FindTheTraps) {
    struct Trap {
        const char* body;   // of main(), after the globals and sum() above
        const char* place;  // "line:column"
        const char* fragment;
    };
    for (Trap t : {
             Trap{"    grid[10] = 1;\n", "6:10", "the index 10 is outside grid, whose elements are 0 to 9"},
             {"    n = grid[-1];\n", "6:14", "the index -1 is outside grid"},
             {"    n = grid + 1;\n", "6:9", "'grid' is an array: its value is an element"},
             {"    grid = 1;\n", "6:5", "'grid' is an array: assign to an element"},
             {"    n[2] = 1;\n", "6:6", "'n' is no array"},
             {"    n = sum(n);\n", "6:13", "the parameter values[] of sum() takes an array"},
             {"    n = length(n);\n", "6:16", "length() takes the name of an array alone"},
             {"    int local[0];\n", "6:15", "the size of local is 0, outside 1 to 4194304"},
         }) {
        std::string script = arrays + "int main() {\n" + t.body + "}\n";
        std::string diagnostics = found(script);
        EXPECT_NE(diagnostics.find(std::string("s:") + t.place + ":"), std::string::npos) << script << diagnostics;
        EXPECT_NE(diagnostics.find(t.fragment), std::string::npos) << script << diagnostics;
    }
    EXPECT_NE(found("int n;\nint a[n];\nint main() {\n}\n").find("s:2:7: error: the size of a global array is a number"),
              std::string::npos);
}

TEST(CheckArrays, SayNothingOfArraysUsedRight) {
    for (const char* body : {
             "    int i, seen[n + 1];\n    for (i = 0; i < length(grid); i = i + 1) {\n        grid[i] = grid[i] + i;\n"
             "    }\n    seen[n] = sum(grid) + sum(seen);\n    print(seen[0]);\n",
             "    int n;\n    n = 3;\n",  // a local hides the global of that name
         }) {
        std::string script = arrays + "int main() {\n" + body + "}\n";
        EXPECT_EQ(found(script), "") << script;
    }
}
