// Selecting units with the mouse in the running game and sending them away.
#include <string>

#include "harness.h"

namespace {

constexpr Rgb frameColor{220, 30, 30};
constexpr Rgb unitColor{30, 30, 220};

// A game whose selection frame and units are solid colours, so that a
// screenshot tells them apart.
struct ColouredGame {
    Game game;
    explicit ColouredGame(const std::string& script) : game(script) {
        game.writeBmp("SysPics/select.bmp", 16, 16, frameColor);
        game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    }
};

void drag(GameRun& run, int fromX, int fromY, int toX, int toY) {
    run.moveMouse(fromX, fromY);
    run.pressButton(1);
    run.moveMouse((fromX + toX) / 2, (fromY + toY) / 2);
    run.moveMouse(toX, toY);
    run.releaseButton(1);
}

TEST(Selection, ClicksAndDragsReportWhatTheySelect) {
    // Units 0 and 1 lie inside the drag from (90, 90) to (200, 200); unit 1
    // touches its bottom-right corner. Unit 2 sticks out to the right.
    ColouredGame coloured("int main() { createunit(0, 100, 100); createunit(0, 185, 185); createunit(0, 190, 100); }");
    GameRun run = coloured.game.start();
    run.waitForColor(107, 107, unitColor);
    std::string expected = "\nChoosen=1";
    run.moveMouse(107, 107);
    run.click(1);
    run.waitForOutput(expected);
    drag(run, 90, 90, 200, 200);
    run.waitForOutput(expected += "\nSelected=2");
    run.moveMouse(400, 400);
    run.click(1);  // on no unit: the selection empties silently
    drag(run, 300, 300, 107, 107);  // to the left and up: a click where it ends
    run.waitForOutput(expected += "\nChoosen=1");
    drag(run, 100, 300, 200, 300);  // sideways only: a click on nothing
    drag(run, 300, 300, 400, 400);
    run.waitForOutput(expected += "\nSelected=0");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected);
}

TEST(Selection, TheFrameCoversTheDragWhileTheButtonIsHeld) {
    ColouredGame coloured("int main() { }");
    GameRun run = coloured.game.start();
    run.waitForColor(250, 200, white);
    run.moveMouse(200, 150);
    run.pressButton(1);
    run.moveMouse(300, 250);
    run.waitForColor(250, 200, frameColor);
    run.waitForColor(298, 248, frameColor);
    Screenshot dragging = run.screenshot();
    EXPECT_TRUE(isColor(dragging.pixel(305, 200), white));
    EXPECT_TRUE(isColor(dragging.pixel(250, 145), white));
    run.releaseButton(1);
    run.waitForColor(250, 200, white);
    // Dragged to the left and up, the frame has a negative size and shows nothing.
    run.moveMouse(400, 300);
    run.pressButton(1);
    run.moveMouse(350, 250);
    run.moveMouse(340, 240);
    sleepFor(0.2);
    Screenshot backwards = run.screenshot();
    for (auto [x, y] : {std::pair{370, 270}, {345, 245}, {405, 305}, {398, 298}})
        EXPECT_TRUE(isColor(backwards.pixel(x, y), white)) << x << ", " << y;
    run.releaseButton(1);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(Selection, RightReleaseSendsTheSelectedUnits) {
    ColouredGame coloured("int main() { createunit(0, 100, 100); createunit(0, 130, 100); createunit(0, 300, 300); }");
    GameRun run = coloured.game.start();
    run.waitForColor(107, 107, unitColor);
    drag(run, 95, 95, 150, 120);
    run.waitForOutput("\nSelected=2");
    run.moveMouse(400, 200);
    run.click(3);
    // Both jump onto the release point; the unit left out stays.
    run.waitForColor(407, 207, unitColor);
    Screenshot moved = run.screenshot();
    EXPECT_TRUE(isColor(moved.pixel(107, 107), white));
    EXPECT_TRUE(isColor(moved.pixel(137, 107), white));
    EXPECT_TRUE(isColor(moved.pixel(307, 307), unitColor));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "\nSelected=2");
}

}  // namespace
