// Quick taps of a key: its press and release reach vok in one pass of the loop,
// and the key counts as held at its own press and as up at its release.
#include <string>

#include "harness.h"

TEST(KeyTaps, EachTapRunsTheKeysBindingsOnce) {
    // A is scancode 4, B 5.
    Game game("int a() { print(\"a\"); } int b() { print(\"b\"); }"
              "int main() { addexectfunckey(0, 4, a); addexectfunckey(0, 5, b); print(\"ready\"); }");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput("\nready"));
    std::string expected = "\nready";
    for (int tap = 0; tap < 20; ++tap) {
        run.tapKey("a");
        expected += "\na";
    }
    ASSERT_TRUE(run.waitForOutput(expected));
    // With B held, a tap of A runs A and B at its press and B at its release.
    run.pressKey("b");
    run.tapKey("a");
    run.releaseKey("b");
    expected += "\nb\na\nb\nb";
    run.waitForOutput(expected);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected);
}
