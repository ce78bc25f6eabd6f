// The console built-ins and the ways a script run ends, on the real vok.
#include <string>

#include "harness.h"

namespace {

// The script with every lone LF made a CR LF, as the game folders hold them.
std::string withCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

const char* consoleScript =
    "int main() {\n"
    "  int c;\n"
    "  puts(\"Press a key\");\n"
    "  c = getche();\n"
    "  print(\"Key: \");\n"
    "  putch(c);\n"
    "  print(\"Number: \");\n"
    "  print(getnum() * 2);\n"
    "  print(getnum());\n"
    "  print(getche());\n"
    "  exitgame();\n"
    "}\n";

}  // namespace

TEST(Console, BuiltinsReadStandardInputAndWriteStandardOutput) {
    // getche takes the "x"; getnum reads the rest of that line, then the next.
    Game game(withCrLf(consoleScript));
    GameRun run = game.start("x21 apples\n-5\n");
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "Press a key\n\nKey: 120\nNumber: 42-5-1");
}

TEST(Console, ScriptWithLfLineEndsRunsLikeItsCrLfTwin) {
    Game game(consoleScript);
    GameRun run = game.start("x21 apples\n-5\n");
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "Press a key\n\nKey: 120\nNumber: 42-5-1");
}

TEST(Console, PromptIsShownBeforeInputIsAwaited) {
    Game game(withCrLf("int main() {\n  print(\"Age?\");\n  print(getnum() + 1);\n  exitgame();\n}\n"));
    GameRun run = game.startInteractive();
    EXPECT_TRUE(run.waitForOutput("\nAge?"));
    run.sendInput("41\n");
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "\nAge?42");
}

TEST(Console, EndStopsAtOnceWithPendingOutputWritten) {
    Game game(withCrLf("int f() {\n  print(\"bye\");\n  end;\n}\nint main() {\n  f();\n  print(\"never\");\n}\n"));
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "\nbye");
}

TEST(Console, MissingMainEndsWithStatusOne) {
    // A header without a type before its name is no function.
    Game game(withCrLf("main() {\n  print(1);\n}\n"));
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "main() not found!\n");
}

TEST(Console, ErrorsAreReportedAndEndTheRunWithStatusOne) {
    struct Case {
        const char* script;
        const char* output;
    };
    for (Case c : {
             Case{"int main() {\n  puts(\"ok\");\n  puts(5);\n}\n",
                  "ok\n\nWaiting closing '\"' in line 2\n\n  puts(5)"},
             Case{"int main() {\n  print(1);\n  print(2)\n  + 1;\n}\n", "12\nCant find ';' in line 3\n\n  + "},
             Case{"int f(int a, int b) {\n  return a;\n}\nint main() {\n  print(f(1));\n}\n",
                  "\nошибка в параметре in line 0\nint f(int a, int b)"},
             Case{"int main() {\n  int x;\n  x = 1\n  print(x);\n}\n", "\nCant find ';' in line 3\n\n  p"},
             Case{"int grid[3];\nint main() {\n  grid[2] = 7;\n  print(grid[2]);\n  grid[3] = 1;\n}\n",
                  "7\nIndex 3 out of range 0..2 of grid in line 4\n\n  grid[3] "},
         }) {
        Game game(withCrLf(c.script));
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 1) << c.script;
        EXPECT_EQ(run.output(), c.output) << c.script;
    }
}
