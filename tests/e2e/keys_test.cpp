// Function keys in the running game: bindings run on every keyboard event while
// their key is held, in the order they were made.
#include <string>

#include "harness.h"

namespace {

// Holds the key, then waits until everything expected so far has been printed.
void holdAndSee(GameRun& run, const std::string& keysym, const std::string& soFar) {
    run.holdKey(keysym);
    run.waitForOutput(soFar);
}

TEST(Keys, BindingsRunInOrderAndChangeWithTheScript) {
    // A is scancode 4, D 7, E 8.
    Game game(
        "int a() { print(\"a\"); print(getcurrentkey()); }"
        "int b() { print(\"b\"); } int c() { print(\"c\"); }"
        "int edit() { changefunckey(4, b, c); deletefunckey(4, c); print(\"e\"); print(getcurrentkey()); }"
        "int drop() { deletefunckey(4, a); deletefunckey(4, c); print(\"d\"); }"
        "int main() { addexectfunckey(0, 4, a); addexectfunckey(0, 4, b); addexectfunckey(0, 4, \"b\");"
        " addexectfunckey(0, 8, edit); addexectfunckey(0, 7, drop); }");
    GameRun run = game.start();
    std::string expected = "\na4\nb\nb";
    holdAndSee(run, "a", expected);
    holdAndSee(run, "e", expected += "\ne8");
    holdAndSee(run, "a", expected += "\na4\nc");
    holdAndSee(run, "d", expected += "\nd");
    run.holdKey("a");  // its last binding is gone
    holdAndSee(run, "e", expected += "\ne8");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected);
}

TEST(Keys, EveryEventRunsEachHeldKeyInCodeOrder) {
    Game game("int x() { print(\"x\"); } int y() { print(\"y\"); }"
              "int main() { addexectfunckey(0, 5, y); addexectfunckey(0, 4, x); }");
    GameRun run = game.start();
    run.pressKey("b");
    run.waitForOutput("\ny");
    run.pressKey("a");
    run.waitForOutput("\ny\nx\ny");
    run.releaseKey("a");
    run.waitForOutput("\ny\nx\ny\ny");
    run.releaseKey("b");
    sleepFor(0.15);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "\ny\nx\ny\ny");
}

TEST(Keys, CodesTwoHundredFiftySixApartShareOneList) {
    // XF86AudioStop is scancode 260, whose bindings go into the list of A (4).
    Game game(
        "int s() { print(\"s\"); print(getcurrentkey()); }"
        "int t() { print(\"t\"); print(getcurrentkey()); }"
        "int share() { addexectfunckey(0, 4, t); print(\"m\"); }"
        "int main() { addexectfunckey(0, 260, s); addexectfunckey(0, 8, share); }");
    GameRun run = game.start();
    run.holdKey("a");  // A has no binding of its own yet
    std::string expected = "\ns260";
    holdAndSee(run, "XF86AudioStop", expected);
    holdAndSee(run, "e", expected += "\nm");
    holdAndSee(run, "a", expected += "\ns4\nt4");
    holdAndSee(run, "XF86AudioStop", expected += "\ns260\nt260");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected);
}

TEST(Keys, ABindingToAMissingFunctionEndsTheGame) {
    Game game("int main() { addexectfunckey(0, 4, nothere); }");
    GameRun run = game.start();
    run.holdKey("a");
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "nothere() not found!\n");
}

}  // namespace
