// The frame's layers in the running game: script pictures, then texts, then
// units, each drawn over what came before.
#include "harness.h"

namespace {

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 200, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb grey{100, 100, 100};  // the colour of texts until a script changes it

// The full block fills the whole line box, so a text of it fills its rectangle.
constexpr char fullBlock[] = "\xE2\x96\x88";

TEST(SceneLayers, TextsCoverPicturesAndUnitsCoverTexts) {
    // A red picture fills the window; a grey block text 200 × 100 lies on it with
    // a 15 × 15 green unit on the text. Texts 1 (hidden), 2 (deleted) and 3
    // (empty) draw nothing.
    Game game(std::string("int main() {"
                          " loadimage(\"red.bmp\"); changesizeimage(0, 640, 480); showimage(0, 1);"
                          " print(createtext(\"") + fullBlock + "\", 100, 100, 200, 100));"
                          " print(createtext(\"" + fullBlock + "\", 400, 100, 100, 100)); hidetext(1, 7);"
                          " print(createtext(\"" + fullBlock + "\", 400, 300, 100, 100)); deletetext(2);"
                          " print(createtext(\"\", 100, 300, 100, 100));"
                          " print(createunit(0, 190, 140)); print(getunitx(0)); print(getunity(0)); }");
    game.writeBmp("levels/level1/red.bmp", 8, 8, red);
    game.writeBmp("levels/level1/img/peon.bmp", 4, 4, green);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(150, 110, grey));
    expectColors(run.screenshot(),
                 {{95, 150, red}, {305, 150, red}, {200, 95, red}, {200, 205, red},  // around the text
                  {102, 102, grey}, {297, 197, grey},                                // the text's corners
                  {190, 140, green}, {204, 154, green}, {197, 147, green},           // the unit, 15 × 15
                  {189, 147, grey}, {205, 147, grey}, {197, 139, grey}, {197, 155, grey},
                  {450, 150, red}, {450, 350, red}, {150, 350, red}});
    EXPECT_EQ(run.output(), "01230190140");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(SceneLayers, AUnitWithAHigherIdCoversOneWithALowerIdAndEachHasItsOwnImage) {
    // Unit 0 is made green at start; key A makes unit 1 over it after the test
    // has repainted the unit image blue.
    Game game(
        "int more() { print(createunit(0, 105, 105)); }"
        "int main() { createunit(0, 100, 100); addexectfunckey(0, 4, more); }");
    game.writeBmp("levels/level1/img/peon.bmp", 4, 4, green);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(107, 107, green));
    game.writeBmp("levels/level1/img/peon.bmp", 4, 4, blue);
    run.holdKey("a");
    ASSERT_TRUE(run.waitForOutput("1"));
    ASSERT_TRUE(run.waitForColor(117, 117, blue));
    expectColors(run.screenshot(), {{102, 102, green}, {112, 102, green}, {107, 107, blue}, {119, 119, blue},
                                    {120, 120, white}});
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(SceneLayers, TextChangesShowAtTheNextFrame) {
    // Key A recolours all texts with the low bytes of (300, -1, 0), moves and
    // resizes text 0, and asks for a font that is not there: the text keeps its font.
    Game game(std::string("int change() { changeallcolorfont(300, -1, 0); movegametext(0, 400, 300);"
                          " setgametextwh(0, 100, 50); changeallfont(\"nofont.ttf\", 12);"
                          " print(getgametextx(0)); print(getgametexty(0)); }"
                          "int main() { createtext(\"") + fullBlock + "\", 100, 100, 200, 100);"
                          " addexectfunckey(0, 4, change); }");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(200, 150, grey));
    run.holdKey("a");
    ASSERT_TRUE(run.waitForOutput("Cant load nofont.ttf font!400300"));
    const Rgb changed{44, 255, 0};
    ASSERT_TRUE(run.waitForColor(450, 325, changed));
    expectColors(run.screenshot(), {{200, 150, white}, {403, 303, changed}, {497, 347, changed},
                                    {450, 355, white}, {505, 325, white}});
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

}  // namespace
