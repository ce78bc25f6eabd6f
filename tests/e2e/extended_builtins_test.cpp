// The extended built-ins in the running game: what the window shows after
// them, and what they read of the player's keys, clicks and selection.
#include <cstdio>
#include <string>

#include "harness.h"

namespace {

constexpr Rgb grey{100, 100, 100};  // the colour of texts until a script changes it
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 200, 0};
constexpr Rgb unitColor{30, 30, 220};

// The full block fills the whole line box, so a text of it fills its rectangle.
const std::string fullBlock = "\xE2\x96\x88";

// How many pixels of the rectangle are not the white of the background.
int drawnPixels(const Screenshot& frame, int x, int y, int w, int h) {
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) count += isColor(frame.pixel(column, row), white) ? 0 : 1;
    return count;
}

TEST(ExtendedBuiltins, AChangedTextShowsItsNewStringInItsPlaceAndSize) {
    // A empties the text, B writes a number, C fills it again.
    Game game("int score; int empty() { changetext(score, \"\"); }"
              "int number() { changetextnumber(score, -88); }"
              "int full() { changetext(score, \"" + fullBlock + "\"); }"
              "int main() { createtext(\"" + fullBlock + "\", 100, 100, 200, 100); score = getlastgametext();"
              " addexectfunckey(0, 4, empty); addexectfunckey(0, 5, number); addexectfunckey(0, 6, full); }");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(200, 150, grey));
    run.holdKey("a");
    ASSERT_TRUE(run.waitForColor(200, 150, white));
    expectColors(run.screenshot(), {{103, 103, white}, {297, 197, white}});
    run.holdKey("b");
    run.holdKey("c");
    ASSERT_TRUE(run.waitForColor(103, 103, grey));
    expectColors(run.screenshot(), {{297, 197, grey}, {97, 150, white}, {303, 150, white}, {200, 203, white}});
    run.holdKey("b");
    sleepFor(0.2);
    // The digits stretched over the rectangle cover some of it, and nothing outside.
    const Screenshot digit = run.screenshot();
    const int covered = drawnPixels(digit, 100, 100, 200, 100);
    EXPECT_GT(covered, 200 * 100 / 20);
    EXPECT_LT(covered, 200 * 100 * 3 / 4);
    EXPECT_EQ(drawnPixels(digit, 0, 0, 640, 100) + drawnPixels(digit, 0, 200, 640, 280) +
                  drawnPixels(digit, 0, 100, 100, 100) + drawnPixels(digit, 300, 100, 340, 100),
              0);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ExtendedBuiltins, DeletedPicturesAndUnitsLeaveTheWindow) {
    Game game("int drop() { deleteimage(0); deleteunit(0); showimage(0, 1); print(getselectedcount()); }"
              "int main() { loadimage(red.bmp); showimage(0, 1); moveimage(0, 100, 100);"
              " loadimage(green.bmp); showimage(1, 1); moveimage(1, 300, 100);"
              " createunit(0, 100, 300); addexectfunckey(0, 4, drop); }");
    game.writeBmp("levels/level1/red.bmp", 40, 40, red);
    game.writeBmp("levels/level1/green.bmp", 40, 40, green);
    game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(107, 307, unitColor));
    expectColors(run.screenshot(), {{120, 120, red}, {320, 120, green}});
    run.moveMouse(107, 307);
    run.click(1);
    ASSERT_TRUE(run.waitForOutput("\nChoosen=1"));
    run.holdKey("a");
    ASSERT_TRUE(run.waitForOutput("\nChoosen=10"));  // out of the selection with the unit
    ASSERT_TRUE(run.waitForColor(120, 120, white));
    expectColors(run.screenshot(), {{107, 307, white}, {320, 120, green}});
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ExtendedBuiltins, IsKeyDownSeesTheKeysAsTheKeyScanDoes) {
    // B's binding reads A (scancode 4) and B (5) on each event while B is held.
    Game game("int look() { print(iskeydown(4)); print(iskeydown(5)); print(iskeydown(9999)); }"
              "int main() { addexectfunckey(0, 5, look); }");
    GameRun run = game.start();
    run.pressKey("a");
    run.holdKey("b");
    ASSERT_TRUE(run.waitForOutput("110"));
    run.releaseKey("a");  // B is up again: its binding no longer runs
    run.holdKey("b");
    ASSERT_TRUE(run.waitForOutput("110010"));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "110010");
}

TEST(ExtendedBuiltins, ClickFunctionsRunOnClicksNotOnDrags) {
    // The left one prints the click's position, x * 1000 + y; the right one
    // whether the selected unit is moving and selected; a left click at
    // (500, 400) unsets both.
    Game game("int left() { print(getmousex() * 1000 + getmousey());"
              " if (getmousex() == 500) { setclickfunc(\"\"); setrightclickfunc(\"\"); } }"
              "int right() { print(\"r\"); print(isunitmoving(0)); print(isunitselected(0)); print(getselectedcount()); }"
              "int main() { createunit(0, 100, 100); setclickfunc(left); setrightclickfunc(right); }");
    game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(107, 107, unitColor));
    run.moveMouse(300, 250);
    run.click(1);
    ASSERT_TRUE(run.waitForOutput("300250"));
    run.moveMouse(200, 200);  // a drag over nothing is no click
    run.pressButton(1);
    run.moveMouse(260, 260);
    run.moveMouse(320, 330);
    run.releaseButton(1);
    run.moveMouse(107, 107);
    run.click(1);  // selects the unit, then the function runs
    std::string expected = "300250\nSelected=0\nChoosen=1107107";
    ASSERT_TRUE(run.waitForOutput(expected));
    run.moveMouse(400, 300);
    run.click(3);
    ASSERT_TRUE(run.waitForOutput(expected += "\nr111"));
    run.moveMouse(500, 400);
    run.click(1);
    ASSERT_TRUE(run.waitForOutput(expected += "500400"));
    run.moveMouse(450, 450);
    run.click(1);
    run.click(3);
    sleepFor(0.3);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected);
}

// The first column of the row, from the left, that shows the colour; -1 for none.
int firstColumnOf(const Screenshot& frame, int row, Rgb color) {
    for (int x = 0; x < frame.width; ++x)
        if (isColor(frame.pixel(x, row), color)) return x;
    return -1;
}

TEST(ExtendedBuiltins, UnitsWithASpeedWalkInAFormationAndTheirArrivalIsCalled) {
    // Two units 400 pixels from where they are sent, at 200 pixels a second:
    // two seconds on the way, side by side at the end. The arrival prints the
    // unit and the milliseconds since the right click.
    Game game("int sent; int go() { sent = gettime(); }"
              "int arrived() { print(getarrivedunit()); print(\":\"); print(gettime() - sent); print(\" \"); }"
              "int main() { setunitspeed(createunit(0, 20, 100), 200); setunitspeed(createunit(0, 20, 130), 200);"
              " setformation(1); setarrivefunc(arrived); setrightclickfunc(go); }");
    game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(27, 137, unitColor));
    run.moveMouse(10, 90);
    run.pressButton(1);
    run.moveMouse(40, 120);
    run.moveMouse(50, 160);
    run.releaseButton(1);
    ASSERT_TRUE(run.waitForOutput("\nSelected=2"));
    run.moveMouse(427, 150);
    run.click(3);
    sleepFor(1.0);
    // Half way or so, on the straight line: the first unit's row has moved by
    // as much as its column.
    const Screenshot halfWay = run.screenshot();
    int row = 100;
    while (row < 150 && firstColumnOf(halfWay, row, unitColor) < 0) ++row;
    const int column = firstColumnOf(halfWay, row, unitColor);
    EXPECT_GT(column, 100);
    EXPECT_LT(column, 380);
    EXPECT_NEAR(row - 100, (column - 20) * 50 / 400, 4);
    ASSERT_TRUE(run.waitForOutput("\n 1\n:"));
    sleepFor(0.3);
    const std::string output = run.output();
    int first = -1, second = -1, firstTime = 0, secondTime = 0;
    ASSERT_EQ(std::sscanf(output.c_str(), "\nSelected=2%d :%d %d :%d", &first, &firstTime, &second, &secondTime), 4)
        << output;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    for (int elapsed : {firstTime, secondTime}) {
        EXPECT_GE(elapsed, 1900);
        EXPECT_LE(elapsed, 2600);
    }
    // Side by side, a unit's width apart, centred on the pointer.
    expectColors(run.screenshot(), {{422, 157, unitColor}, {447, 157, unitColor}, {418, 157, white}, {451, 157, white},
                                    {27, 107, white}});
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ExtendedBuiltins, ShapesDrawInTheirColourAbovePicturesAndBelowTexts) {
    // A red rectangle half over a green picture, a blue outline, a black line
    // from far outside the window and a slanting one, a half-clear red square,
    // a hidden one and a text over the rectangle.
    Game game("int main() { int r, o, l, h, x;"
              " loadimage(green.bmp); showimage(0, 1); moveimage(0, 50, 50);"
              " r = createrect(70, 50, 60, 40); setshapecolor(r, 255, 0, 0, 255);"
              " o = createrect(300, 50, -100, 50); setshapecolor(o, 0, 0, 255, 255); setshapefilled(o, 0);"
              " l = createline(-2147483647, 300, 2147483647, 300); createline(450, 320, 490, 360);"
              " h = createrect(400, 200, 40, 40); setshapecolor(h, 255, 0, 0, 128);"
              " x = createrect(500, 200, 40, 40); showshape(x, 0);"
              " createtext(\"" + fullBlock + "\", 110, 60, 10, 10); }");
    game.writeBmp("levels/level1/green.bmp", 40, 40, green);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(100, 70, red));
    expectColors(run.screenshot(), {
        {60, 60, green}, {70, 50, red}, {129, 89, red}, {130, 70, white}, {100, 90, white}, {115, 65, grey},
        {200, 50, {0, 0, 255}}, {299, 99, {0, 0, 255}}, {250, 75, white}, {199, 75, white},
        {0, 300, black}, {639, 300, black}, {320, 299, white}, {320, 301, white},
        {450, 320, black}, {470, 340, black}, {490, 360, black}, {470, 345, white}, {492, 362, white},
        {420, 220, {255, 127, 127}}, {520, 220, white},
    });
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ExtendedBuiltins, TextsTakeTheirOwnColourAndFitTheirString) {
    // Text 0 in its own red, fitted; text 1 in the colour of all texts, which
    // turns blue and leaves text 0 red. A makes text 0 longer, B stretches it.
    Game game("int longer() { changetext(0, \"" + fullBlock + fullBlock + fullBlock + fullBlock + "\"); }"
              "int stretch() { setgametextwh(0, 200, 100); }"
              "int main() { createtext(\"" + fullBlock + "\", 100, 100, 300, 200); settextcolor(0, 255, 0, 0);"
              " fittext(0); createtext(\"" + fullBlock + "\", 100, 350, 40, 40); changeallcolorfont(0, 0, 255);"
              " settextcolor(5, 0, 255, 0); fittext(7); addexectfunckey(0, 4, longer); addexectfunckey(0, 5, stretch); }");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(102, 105, red));
    // One block at 12 points: some 8 pixels wide and 14 high, not 300 × 200.
    Screenshot frame = run.screenshot();
    expectColors(frame, {{120, 105, white}, {103, 130, white}, {120, 370, {0, 0, 255}}});
    int oneWide = 102;  // where the block ends
    while (oneWide < 140 && !isColor(frame.pixel(oneWide, 105), white)) ++oneWide;
    EXPECT_LT(oneWide, 115);
    run.holdKey("a");
    ASSERT_TRUE(run.waitForColor(100 + 3 * (oneWide - 100) + 2, 105, red));
    frame = run.screenshot();
    EXPECT_TRUE(isColor(frame.pixel(100 + 4 * (oneWide - 100) + 4, 105), white));
    run.holdKey("b");
    ASSERT_TRUE(run.waitForColor(290, 190, red));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ExtendedBuiltins, PicturesTurnFlipShowAFrameAndFade) {
    // Quarters: red at the top left, green at the top right, blue at the
    // bottom left, black at the bottom right. Five copies: as it is, mirrored
    // left to right, upside down, turned a quarter clockwise, its top right
    // cell alone; a sixth shows a cell past the sheet, a seventh is half clear.
    const Rgb blue{0, 0, 255};
    Game game("int i; int main() { for (i = 0; i < 7; i = i + 1) { loadimage(quarters.bmp); showimage(i, 1);"
              " moveimage(i, 20 + i * 60, 100); } flipimage(1, 1, 0); flipimage(2, 0, 1); rotateimage(3, 90);"
              " setimageframe(4, 1, 20, 20); setimageframe(5, 4, 20, 20); setimagealpha(6, 128);"
              " rotateimage(99, 5); setimagealpha(-1, 0); setunitimage(setunitimage(0, x), y);"
              " setunitimage(createunit(0, 100, 300), \"big.bmp\"); }");
    game.writeBmp("levels/level1/quarters.bmp", 40, 40, [&](int x, int y) {
        return y < 20 ? (x < 20 ? red : green) : (x < 20 ? blue : black);
    });
    game.writeBmp("levels/level1/big.bmp", 60, 30, green);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(30, 110, red));
    // Each copy's top-left and bottom-right corners, 10 pixels in.
    expectColors(run.screenshot(), {
        {30, 110, red}, {50, 130, black},
        {90, 110, green}, {110, 130, blue},
        {150, 110, blue}, {170, 130, green},
        {210, 110, blue}, {230, 130, green},
        {270, 110, green}, {290, 130, green},
        {330, 110, white}, {350, 130, white},
        {390, 110, {255, 127, 127}}, {410, 130, {127, 127, 127}},
        // The unit at its picture's own size.
        {155, 325, green}, {165, 335, white},
    });
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ExtendedBuiltins, RandomNumbersRepeatFromASeedAndTheClockCountsFromTheStart) {
    Game seeded("int main() { setrandomseed(2026); print(getrandom(1000)); print(getrandom(1000)); exitgame(); }");
    GameRun first = seeded.start();
    ASSERT_EQ(first.waitExit(), 0);
    GameRun second = seeded.start();
    ASSERT_EQ(second.waitExit(), 0);
    EXPECT_EQ(first.output(), second.output());
    EXPECT_FALSE(first.output().empty());
    // Unseeded, two runs draw from different starts.
    Game unseeded("int main() { print(getrandom(1000000000)); print(getrandom(1000000000)); exitgame(); }");
    GameRun one = unseeded.start();
    ASSERT_EQ(one.waitExit(), 0);
    GameRun other = unseeded.start();
    ASSERT_EQ(other.waitExit(), 0);
    EXPECT_NE(one.output(), other.output());

    // main() prints its time, A the time since then.
    Game clock("int start; int later() { print(\"later\"); print(gettime() - start); }"
               "int main() { start = gettime(); print(start); print(\"started\"); addexectfunckey(0, 4, later); }");
    GameRun run = clock.start();
    ASSERT_TRUE(run.waitForOutput("\nstarted"));
    sleepFor(0.5);
    run.holdKey("a");
    ASSERT_TRUE(run.waitForOutput("\nlater"));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    const std::string output = run.output();
    EXPECT_GE(std::stol(output), 0);
    EXPECT_GE(std::stol(output.substr(output.find("\nlater") + 6)), 500);
}

}  // namespace
