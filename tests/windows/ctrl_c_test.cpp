// Ctrl-C ends runaway script code and a wait for the console on Windows too:
// what the script printed reaches the console and the status is 0.
#include "harness.h"

TEST(WindowsBuild, CtrlCEndsARunawayLoopAndAWaitForTheConsole) {
    struct Case { const char* script; bool inputOpen; };
    for (Case c : {Case{"int main() { print(\"ready\"); while (1) { } }", false},
                   {"int main() { print(\"ready\"); print(getnum()); print(\"after\"); }", true},
                   {"int main() { print(\"ready\"); print(getche()); print(\"after\"); }", true}}) {
        SCOPED_TRACE(c.script);
        Game game(c.script);
        GameRun run = c.inputOpen ? game.startInteractive() : game.start();
        ASSERT_TRUE(run.waitForTitle("Vok", 30));
        sleepFor(1.0);
        run.interrupt();
        EXPECT_EQ(run.waitExit(15), 0);
        EXPECT_EQ(run.output(), "\nready");
    }
}
