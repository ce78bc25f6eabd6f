// tests/unit/dev_lint_test.cpp: the warnings of vok-dev check, each shown
// firing on a script with the trap and silent on the same script written right.
// A few traps are faults that vok finds when it loads the script: those are
// errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_support.h"
#include "dev/builtin_shapes.h"
#include "dev/check.h"
#include "interpreter/state.h"

namespace {


// One row of the trap table. Rows are filled by position, so the field order is part of each row,
// and isError can be left off because it has a default. The script is a std::string since many are
// joined from pieces at run time, while the other texts are plain literals.
struct Firing {
    const char* trap;
    std::string script;
    const char* place;     // "line:column" of the warning
    // Matched as a case-sensitive substring, so the rest of the message may be reworded without
    // touching the row. Where a count matters it is in the fragment, as in "has 1 parameter but is
    // given 0 arguments".
    const char* fragment;  // of its message
    // Compared for equality: a row that leaves this false is not satisfied by an error with the
    // right place and text.
    bool isError = false;  // vok does not even load the script
};


// Joins the diagnostics in the order given with nothing put between them, so any line breaks come
// from formatDiagnostic. An empty list gives an empty text.
std::string listed(const std::vector<Diagnostic>& diagnostics) {
    std::string text;
    for (const Diagnostic& d : diagnostics) text += formatDiagnostic(d);
    return text;
}

const std::string withTick = "int tick() {\n    return 0;\n}\nint late(int a) {\n    return a;\n}\n";
// Taking the value of f is the trap, while calling it as a plain statement is fine, as the silent
// table does. It uses g without declaring it and is joined to inMain each time. Its three lines
// move inMain's first body line to 6.
const std::string noReturn = "int f() {\n    g = 1;\n}\n";

}  // namespace

// A row passes when one diagnostic has its place, its fragment and its severity. Other diagnostics
// for the same script are allowed, so a row proves that its warning appears, not that it is alone.
TEST(CheckWarnings, FireAtTheTrap) {
    const std::vector<Firing> cases = {
        {"else if", inMain("    if (n == 1) {\n    } else if (n == 2) {\n    }\n"), "4:12", "no 'else if'"},
        {"if body", inMain("    if (n) n = 1;\n"), "3:12", "body of 'if' is not a block"},
        {"else body", inMain("    if (n) {\n    } else n = 1;\n"), "4:12", "body of 'else'"},
        {"while body", inMain("    while (n) n = n - 1;\n"), "3:15", "body of 'while'"},
        {"for body", inMain("    for (n = 0; n < 2; n = n + 1) g = n;\n"), "3:35", "body of 'for'"},
        {"do body", inMain("    do n = n + 1; while (n < 5);\n"), "3:8", "body of 'do'"},
        {"blank line after a header", "int main()\n\n{\n}\n", "2:1", "function does nothing"},
        {"blank line before else", inMain("    if (n) {\n    }\n\n    else {\n    }\n"), "5:1", "else branch never runs"},
        {"two blank lines after a condition", inMain("    if (n)\n\n\n    {\n    }\n"), "4:1", "two blank lines"},
        {"blank line before a for body", inMain("    for (n = 0; n < 1; n = n + 1)\n\n    {\n    }\n"), "4:1", "before the body"},
        {"blank line before a do body", inMain("    do\n\n    {\n    } while (n);\n"), "4:1", "before the body"},
        {"blank line before the while of a do", inMain("    do {\n    }\n\n    while (n);\n"), "5:1", "Waiting while"},
        {"blank line in an expression", inMain("    n = 1 +\n\n    2;\n"), "4:1", "inside a statement"},
        {"blank line after return", inMain("    return\n\n    n;\n"), "4:1", "inside a statement"},
        {"blank line in a call", withHelper + inMain("    helper(\n\n    1);\n"), "7:1", "inside a statement"},
        {"two blank lines in a built-in's arguments", inMain("    moveimage(0,\n\n\n    1, 2);\n"), "4:1", "inside a statement"},
        {"blank line in a parameter list", "int f(int a,\n\nint b) {\n    return a;\n}\nint main() {\n}\n", "2:1", "inside a statement"},
        {"for (;;)", inMain("    for (;;) {\n    }\n"), "3:5", "does not loop"},
        {"empty for condition", inMain("    for (n = 0; ; n = n + 1) {\n    }\n"), "3:5", "does not loop"},
        {"initial value of a local", inMain("    int m = 5;\n"), "3:11", "no initial value"},
        {"++", inMain("    n++;\n"), "3:6", "no '++'"},
        {"--", inMain("    n--;\n"), "3:6", "no '--'"},
        {"+=", inMain("    n += 2;\n"), "3:7", "no '+='"},
        {"-=", inMain("    n -= 2;\n"), "3:7", "no '-='"},
        {"*=", inMain("    n *= 2;\n"), "3:7", "no '*='"},
        {"||", inMain("    if ((n > 0) || (g > 0)) {\n    }\n"), "3:17", "no '||'", true},
        {"&", inMain("    n = n & 1;\n"), "3:11", "no '&' operator", true},
        {"two comparisons", inMain("    n = 1 < 2 < 3;\n"), "3:15", "second comparison"},
        {"two comparisons in parentheses", inMain("    if (n < g < 3) {\n    }\n"), "3:15", "second comparison"},
        {"too few arguments", withHelper + inMain("    helper();\n"), "6:5", "has 1 parameter but is given 0 arguments"},
        {"too many arguments", withHelper + inMain("    helper(1, 2);\n"), "6:5", "extra ones are evaluated"},
        {"unknown name", inMain("    prnt(5);\n"), "3:5", "did you mean 'print'?"},
        {"unknown variable", inMain("    n = cont;\n"), "3:9", "'cont' is no variable"},
        {"assigned but not declared", inMain("    m = 1;\n"), "3:5", "is no declared variable"},
        {"a local of another function", withHelper + inMain("    n = a;\n"), "6:9", "'a' is no variable"},
        {"timer named with capitals", withTick + inMain("    createtimer(0, 100, \"Tick\");\n"), "9:25", "write \"tick\""},
        {"key named with capitals", withTick + inMain("    addexectfunckey(0, 44, \"TICK\");\n"), "9:28", "never finds"},
        {"timer function missing", withTick + inMain("    createtimer(0, 100, tik);\n"), "9:25", "did you mean 'tick'?"},
        {"timer function with parameters", withTick + inMain("    createtimer(0, 100, late);\n"), "9:25", "no arguments"},
        {"name beyond 30 characters", inMain("    int abcdefghijklmnopqrstuvwxyz12345;\n"), "3:9", "at most 30"},
        {"declaration after a statement", inMain("    n = 1;\n    int m;\n"), "4:5", "after the first statement"},
        {"declaration in a loop body", inMain("    while (n) {\n        int m;\n        n = 0;\n    }\n"), "4:9", "after the first statement"},
        {"brace stuck to a word", inMain("    if (n) {\n    } else{\n    }\n"), "4:7", "'else{' is one word"},
        {"brace stuck to a number", inMain("    if (n) {\n        n = 1}\n"), "4:13", "'1}' is one word"},
        {"bare block", inMain("    { n = 1; }\n    g = 2;\n"), "3:5", "opens no body"},
        {"function without int", "helper() {\n}\nint main() {\n    helper();\n}\n", "1:1", "no 'int' or 'char' before it"},
        {"call of a function without int", "helper() {\n}\nint main() {\n    helper();\n}\n", "4:5", "defined without 'int'"},
        {"value of a function without return", noReturn + inMain("    n = f();\n"), "6:9", "no return statement"},
        {"number with a fraction", inMain("    n = 1.5;\n"), "3:9", "read as 1"},
        {"hexadecimal number", inMain("    n = 0x1F;\n"), "3:9", "read as 0"},
        {"two signs", inMain("    n = - -5;\n"), "3:11", "two signs"},
        {"variable named like a built-in", "int print;\nint main() {\n}\n", "1:5", "name of a built-in"},
        {"local named like a function", withHelper + inMain("    int helper;\n"), "6:9", "name of a function"},
        {"main with parameters", "int main(int a) {\n}\n", "1:5", "no arguments"},
        {"second function of a name", "int f() {\n    return 1;\n}\nint f() {\n    return 2;\n}\nint main() {\n}\n", "4:5", "calls the first one"},
        {"function named like a built-in", "int print() {\n    return 1;\n}\nint main() {\n}\n", "1:5", "is a built-in"},
        {"parameter without a type", "int add(a, b) {\n    return a + b;\n}\nint main() {\n}\n", "1:9", "needs a type"},
        {"main(void)", "int main(void) {\n}\n", "1:10", "'main()'"},
        {"puts of a number", inMain("    puts(5);\n"), "3:10", "print(value)"},
        {"print inside an expression", inMain("    n = print(5) + 1;\n"), "3:9", "statement of its own"},
        {"built-in given too few arguments", inMain("    moveimage(0, 1);\n"), "3:5", "takes 3 arguments"},
        {"extended built-in given too few arguments", inMain("    changetext(0);\n"), "3:5", "takes 2 arguments"},
        {"click function that is no function", inMain("    setclickfunc(clicked);\n"), "3:18", "no function of this script"},
        {"misspelt extended built-in", inMain("    n = getrandon(6);\n"), "3:9", "did you mean 'getrandom'"},
        {"unit type other than 0", inMain("    createunit(1, 10, 10);\n"), "3:16", "must be 0"},
        {"loop variable declared in the header", inMain("    for (int i = 0; i < 3; i = i + 1) {\n    }\n"), "3:10", "before the loop"},
        {"function read as a variable", withHelper + inMain("    n = helper;\n"), "6:9", "call it as helper(...)"},
        {"built-in read as a variable", inMain("    n = getmousex;\n"), "3:9", "call it as getmousex(...)"},
        {"else without if", inMain("    n = 1;\n    else {\n    }\n"), "4:5", "without an 'if'"},
        {"string as a value", inMain("    n = \"a\";\n"), "3:9", "not a value"},
        {"keyword as a value", inMain("    n = int;\n"), "3:9", "keyword"},
        {"do without while", inMain("    do {\n    } n = 1;\n"), "4:7", "Waiting while"},
    };
    for (const Firing& c : cases) {
        std::vector<Diagnostic> found = checkScript("s", c.script);
        bool fired = false;
        // All three conditions must hold for one diagnostic: the right place in one and the right
        // text in another do not count. Once set, fired stays true through the rest of the list.
        for (const Diagnostic& d : found)
            fired = fired || (placed(d) == c.place && d.message.find(c.fragment) != std::string::npos &&
                               d.isError == c.isError);
        // An EXPECT, so a failing row is reported and the remaining rows still run. The message
        // has to name the trap, because all rows fail at this same line.
        EXPECT_TRUE(fired) << c.trap << ": expected a warning at " << c.place << " with \"" << c.fragment
                           << "\", got:\n" << listed(found);
    }
}

// The same scripts written as the language wants them.
TEST(CheckWarnings, StaySilentOnCorrectScripts) {
    // Near misses of the traps above, which keep the checks from firing too widely. Some sit at a
    // limit: a name of 30 characters passes where 31 is a trap, and one blank line in a built-in's
    // arguments passes where two are reported. Others differ in form: "(1 < 2) < 3" against "1 < 2
    // < 3", or the bare name Tick, accepted where the quoted "Tick" is not. "int gettime;" is
    // silent though "int print;" warns, since a script's name may take the place of an extended
    // built-in.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"nested else", inMain("    if (n == 1) {\n    } else {\n        if (n == 2) {\n        }\n    }\n")},
        {"braced bodies", inMain("    if (n) {\n        n = 1;\n    } else {\n        n = 2;\n    }\n    while (n) {\n"
                                 "        n = n - 1;\n    }\n    for (n = 0; n < 2; n = n + 1) {\n    }\n"
                                 "    do {\n        n = n + 1;\n    } while (n < 5);\n")},
        {"header and brace on two lines", "int main()\n{\n}\n"},
        {"one blank line after a condition", inMain("    if (n)\n\n    {\n    }\n    while (n)\n\n    {\n    }\n")},
        {"blank lines between statements", inMain("    n = 1;\n\n\n    g = 2;\n\n")},
        {"one blank line in a built-in's arguments", inMain("    moveimage(0,\n\n    1, 2);\n")},
        {"a for loop that loops", inMain("    for (n = 0; n < 3; n = n + 1) {\n    }\n    while (1) {\n        return 0;\n    }\n")},
        {"declared, then assigned", inMain("    int m;\n    m = 5;\n")},
        {"arithmetic instead of operators", inMain("    n = n + 1;\n    n = n - -1;\n    if ((n > 0) * (g > 0)) {\n    }\n"
                                                   "    if (n != 0) {\n    }\n")},
        {"one comparison per expression", inMain("    n = (1 < 2) < 3;\n    n = (1 < 2) * (2 < 3);\n    n = g == 5;\n")},
        {"as many arguments as parameters", withHelper + inMain("    helper(1);\n    n = helper(helper(2));\n")},
        {"known names", "int total;\nint main() {\n    int i;\n    i = total + getmousex();\n    print(i);\n}\n"},
        {"timers and keys named well", withTick + inMain("    createtimer(0, 100, \"tick\");\n    createtimer(1, 100, Tick);\n"
                                                         "    addexectfunckey(0, 44, tick);\n    changefunckey(44, tick, tick);\n"
                                                         "    deletefunckey(44, tick);\n")},
        {"names of 30 characters", inMain("    int abcdefghijklmnopqrstuvwxyz1234;\n")},
        {"strings of 79 bytes", inMain("    puts(\"" + std::string(79, 'a') + "\");\n")},
        {"declarations at the top", inMain("    int a, b;\n    char c;\n    a = 1;\n")},
        {"spaced braces", inMain("    if (n) {\n        n = 1;\n    } else {\n    }\n")},
        {"function with int", "int helper() {\n    return 1;\n}\nint main() {\n    helper();\n}\n"},
        {"value of a function with return", withHelper + noReturn + inMain("    n = helper(1);\n    f();\n")},
        {"whole numbers", inMain("    n = 15;\n    n = 'A';\n")},
        {"one sign", inMain("    n = -(-5);\n    n = 1 - -5;\n    n = g * -n;\n")},
        {"variables with names of their own", "int printer;\nint main() {\n    int mover;\n}\n"},
        {"typed parameters", "int add(int a, char b) {\n    return a + b;\n}\nint main() {\n    print(add(1, 2));\n}\n"},
        {"puts and print as statements", inMain("    puts(\"a\");\n    print(5);\n    print(\"a\");\n")},
        {"built-ins with their arguments", inMain("    moveimage(0, 1, 2);\n    createunit(0, 10, 10);\n"
                                                  "    n = getche();\n    putch(65);\n    n = getnum();\n")},
        {"extended built-ins, and script names that take their place",
         withTick + "int gettime;\nint main() {\n    int getrandom;\n    gettime = 1;\n    getrandom = gettime;\n"
                    "    setclickfunc(tick);\n    setrightclickfunc(\"\");\n    changetextnumber(0, getselectedcount());\n"
                    "    print(isunitmoving(0) + iskeydown(4));\n}\n"},
        {"the end statement and empty statements", inMain("    ;\n    5;\n    end\n")},
        {"comments and line ends of both kinds", "// a comment\r\nint main() {\r\n    /* a\r\n\r\n   block */\r\n    print(1);\r\n}\r\n"},
    };
    for (const auto& [name, script] : cases) {
        std::vector<Diagnostic> found = checkScript("s", script);
        // Nothing at all may be reported, so the shared pieces inMain, withHelper, withTick and
        // noReturn must themselves draw no diagnostic; a warning about one of them would fail each
        // row that uses it. The script is printed because its line numbers are hard to see in the
        // joined pieces of the table.
        EXPECT_TRUE(found.empty()) << name << ":\n" << script << "gives:\n" << listed(found);
    }
}

// The checks know how each built-in reads its arguments; they know every
// built-in of the program, by its name and in its order.
TEST(CheckWarnings, KnowTheProgramsBuiltins) {
    // Nothing in this test fills interp.builtins, so its tables must be set up before the test
    // runs.
    std::vector<std::string> program, known, programExtended, knownExtended;
    for (size_t i = 0; i < interp.builtins.count; ++i) program.push_back(interp.builtins.table[i].name);
    // The shape tables carry no count: an entry with a null name ends them, and without it this
    // loop would run past the array. The program's tables come with counts instead.
    for (const BuiltinShape* shape = builtinShapes; shape->name; ++shape) known.push_back(shape->name);
    // Comparing the vectors covers length and position as well as names, so a built-in added on
    // one side only, or put in another place, fails here.
    EXPECT_EQ(known, program);
    for (size_t i = 0; i < interp.builtins.extendedCount; ++i) programExtended.push_back(interp.builtins.extended[i].name);
    for (const BuiltinShape* shape = extendedBuiltinShapes; shape->name; ++shape) knownExtended.push_back(shape->name);
    // The extended table is compared apart from the first one, so a name moved between the tables
    // on one side only fails both comparisons.
    EXPECT_EQ(knownExtended, programExtended);
}
