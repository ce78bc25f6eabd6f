// The demo level in the running game: its peons start somewhere else every
// game, a click on the flag adds to the score, one text that changes, and
// the best score stays from game to game.
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

constexpr Rgb flagColor{250, 0, 250};

std::string demoScript() {
    std::ifstream file(std::string(VOK_SOURCE_DIR) + "/game/levels/level1/script.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The demo with a flag of one colour that nothing else in the window has;
// the pictures around it are left out, so the meadow is white.
struct Demo {
    Game game{demoScript()};
    Demo() { game.writeBmp("levels/level1/img/flag.bmp", 8, 8, flagColor); }
};

// The first pixel of the colour in the window below the top panel, or (-1, -1).
std::pair<int, int> find(const Screenshot& frame, Rgb color) {
    for (int y = 40; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (isColor(frame.pixel(x, y), color)) return {x, y};
    return {-1, -1};
}

int drawnPixels(const Screenshot& frame, int x, int y, int w, int h) {
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) count += isColor(frame.pixel(column, row), white) ? 0 : 1;
    return count;
}

TEST(Demo, AClickOnTheFlagScoresInOneText) {
    Demo demo;
    GameRun run = demo.game.start();
    ASSERT_TRUE(run.waitForOutput("Select them with the mouse"));
    sleepFor(0.3);
    Screenshot before = run.screenshot();
    auto [x, y] = find(before, flagColor);
    ASSERT_GE(x, 0) << "no flag in the window";
    // The score is as wide as its digits from x 78: "0" ends before x 94,
    // "10" reaches past it.
    EXPECT_GT(drawnPixels(before, 78, 9, 16, 22), 0);
    EXPECT_EQ(drawnPixels(before, 94, 9, 16, 22), 0);
    run.moveMouse(x + 8, y + 8);
    run.click(1);
    for (int tries = 0; tries < 50 && drawnPixels(run.screenshot(), 94, 9, 16, 22) == 0; ++tries) sleepFor(0.1);
    Screenshot after = run.screenshot();
    EXPECT_GT(drawnPixels(after, 94, 9, 16, 22), 0);
    EXPECT_NE(find(after, flagColor), std::make_pair(x, y));  // the flag hopped
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// The best score stands beside the score, as wide as its digits from x 188:
// "0" ends before x 204, and a flag scored in one game shows as "10" in the
// next, reaching past it.
TEST(Demo, TheBestScoreStaysForTheNextGame) {
    Demo demo;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        GameRun run = demo.game.start();
        ASSERT_TRUE(run.waitForOutput("Select them with the mouse"));
        sleepFor(0.3);
        const Screenshot start = run.screenshot();
        EXPECT_GT(drawnPixels(start, 188, 9, 16, 22), 0);
        EXPECT_EQ(drawnPixels(start, 204, 9, 16, 22) > 0, game == 1);
        auto [x, y] = find(start, flagColor);
        ASSERT_GE(x, 0) << "no flag in the window";
        run.moveMouse(x + 8, y + 8);
        run.click(1);
        for (int tries = 0; tries < 50 && drawnPixels(run.screenshot(), 94, 9, 16, 22) == 0; ++tries) sleepFor(0.1);
        EXPECT_GT(drawnPixels(run.screenshot(), 204, 9, 16, 22), 0);
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
    }
}

TEST(Demo, EachGameStartsWithThePeonsElsewhere) {
    Demo demo;
    Screenshot starts[2];
    for (Screenshot& start : starts) {
        GameRun run = demo.game.start();
        ASSERT_TRUE(run.waitForOutput("Select them with the mouse"));
        sleepFor(0.3);
        start = run.screenshot();
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
    }
    int differing = 0;
    for (int y = 40; y < 414; ++y)
        for (int x = 0; x < 640; ++x) differing += starts[0].pixel(x, y) == starts[1].pixel(x, y) ? 0 : 1;
    EXPECT_GT(differing, 100);
}

}  // namespace
