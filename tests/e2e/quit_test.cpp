// A quit request ends the game wherever it comes: between frames, inside script
// code that never returns (an endless loop, a timer that creates itself again,
// a key binding that binds itself again while its key is held), in a wait for
// the console. What the script printed reaches the console, and the status is
// that of a quit from the loop, 0. Runaway code runs in flat memory meanwhile,
// also code that creates without end.
#include <csignal>
#include <string>

#include "harness.h"

namespace {

// A quit ends the game within a fraction of this; the time it takes is
// measured apart from the tests.
constexpr double quitBound = 5.0;
constexpr double runawayTime = 1.5;    // how long each case runs away before the quit
// What it may add to resident memory meanwhile: the loop that creates without
// end may fill its bounds (65,536 texts, units and timers, 4096 runs of
// bindings), about 32 MiB in a plain build, more with the sanitizers'
// quarantine; a plain build fills them within half a second, so that a growth
// without bound would take more than this within the case's time.
constexpr long growthBoundKb = 65536;

enum class Input { None, Open, Zeros };

struct Runaway {
    const char* name;
    const char* script;  // prints "ready", then runs away
    Input input;
    const char* heldKey;  // pressed once the window is there, and held
};

const Runaway runaways[] = {
    {"an endless loop in main()", "int main() { print(\"ready\"); while (1) { } }", Input::None, nullptr},
    {"a timer of interval 0 that creates itself again",
     "int again() { createtimer(1, 0, again); }\n"
     "int main() { createtimer(1, 0, again); print(\"ready\"); }",
     Input::None, nullptr},
    {"a binding that binds itself again while its key is held",
     "int k() { addexectfunckey(0, 4, k); }\n"
     "int main() { addexectfunckey(0, 4, k); print(\"ready\"); }",
     Input::None, "a"},
    {"a loop that makes texts, default units, timers and bindings without end",
     "int i; int a() { } int b() { }\n"
     "int main() { print(\"ready\"); while (1) { createtext(\"t\", 0, 0, 9, 9); getunitx(i);\n"
     "  createtimer(0, 1000, a); addexectfunckey(0, 4, a); addexectfunckey(0, 4, b); i = i + 1; } }",
     Input::None, nullptr},
    {"getnum waiting for a line", "int main() { print(\"ready\"); print(getnum()); print(\"after\"); }",
     Input::Open, nullptr},
    {"getche waiting for a byte", "int main() { print(\"ready\"); print(getche()); print(\"after\"); }",
     Input::Open, nullptr},
    {"getnum reading a line without end", "int main() { print(\"ready\"); print(getnum()); print(\"after\"); }",
     Input::Zeros, nullptr},
};

GameRun startRunaway(Game& game, const Runaway& runaway) {
    switch (runaway.input) {
        case Input::Open: return game.startInteractive();
        case Input::Zeros: return game.startReading("/dev/zero");
        case Input::None: break;
    }
    return game.start();
}

// Starts the case and lets it run away; its output is not looked at yet, since
// a script that never returns has not flushed it.
GameRun runAway(Game& game, const Runaway& runaway) {
    GameRun run = startRunaway(game, runaway);
    run.window();
    if (runaway.heldKey) run.pressKey(runaway.heldKey);
    sleepFor(0.2);
    const long startKb = run.residentKb();
    sleepFor(runawayTime);
    EXPECT_LE(run.residentKb() - startKb, growthBoundKb);
    return run;
}

}  // namespace

TEST(Quit, ASignalEndsRunawayCodeAsAQuitFromTheLoopDoes) {
    for (const Runaway& runaway : runaways)
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(runaway.name) + (signal == SIGINT ? ", SIGINT" : ", SIGTERM"));
            Game game(runaway.script);
            GameRun run = runAway(game, runaway);
            if (signal == SIGINT)
                run.interrupt();
            else
                run.terminate();
            EXPECT_EQ(run.waitExit(quitBound), 0);
            EXPECT_EQ(run.output(), "\nready");
        }
}

// Closing the window is a quit request too, also while script code runs away
// and while it waits for the console.
TEST(Quit, ClosingTheWindowEndsTheGameAlsoInRunawayCode) {
    Game idleGame("int main() { print(\"ready\"); }");
    GameRun idle = idleGame.start();
    ASSERT_TRUE(idle.waitForOutput("\nready"));
    idle.closeWindow();
    EXPECT_EQ(idle.waitExit(quitBound), 0);
    for (const Runaway& runaway : runaways) {
        SCOPED_TRACE(runaway.name);
        Game game(runaway.script);
        GameRun run = runAway(game, runaway);
        run.closeWindow();
        EXPECT_EQ(run.waitExit(quitBound), 0);
        EXPECT_EQ(run.output(), "\nready");
    }
}

