// Where there is no screen: started without a display, vok says so in one line
// and fails its start-up; on SDL's offscreen driver, chosen on purpose, it plays
// as on a screen, in flat memory.
#include <cstdlib>

#include "harness.h"

TEST(Display, WithoutADisplayTheStartUpFailsInOneLine) {
    Game game("int main() { print(\"main\"); }");
    GameRun run = game.startWithoutDisplay();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "SDL could not initialize! SDL_Error: No display to open the window on\n\n"
                            "Failed to initialize!");
}

// A text is drawn anew in every frame; frames nobody looks at must not pile up.
TEST(Display, TheOffscreenDriverChosenOnPurposePlaysInFlatMemory) {
    constexpr long growthBoundKb = 32768;
    Game game("int main() { createtext(\"Vok\", 10, 10, 200, 100); print(\"ready\"); }");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameRun run = game.startWithoutDisplay();
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(run.waitForOutput("\nready"));
    sleepFor(0.5);
    const long startKb = run.residentKb();
    sleepFor(2);
    EXPECT_LE(run.residentKb() - startKb, growthBoundKb);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "\nready");
}
