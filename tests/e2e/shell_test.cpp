#include "harness.h"

TEST(Shell, OpensTheWhiteVokWindowAndEndsWithStatusZeroOnQuit) {
    Game game("int main() { }");
    GameRun run = game.start();
    VokWindow window = run.window();
    EXPECT_EQ(window.title(), "Vok");
    Geometry geometry = window.geometry();
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 480);
    EXPECT_TRUE(run.waitForColor(0, 0, white));
    Screenshot frame = run.screenshot();
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}})
        EXPECT_TRUE(isColor(frame.pixel(x, y), white)) << x << ", " << y;
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "");
}

TEST(Shell, MissingFontStopsStartUpWithStatusOne) {
    Game game("int main() { }");
    game.removeFile("arial.ttf");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "Cant load arial.ttf font!\nCant load font!\nFailed to initialize!");
    EXPECT_FALSE(run.windowWasShown());
}

TEST(Shell, MissingScriptFailsTheLoadAfterTheWindowWasMade) {
    Game game("");
    game.removeFile("levels/level1/script.txt");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "Cant open file: levels/level1//script.txt\nFailed to load script.txt");
    EXPECT_TRUE(run.windowWasShown());
}
