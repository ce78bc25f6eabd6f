// Script pictures in the running game: what each frame shows.
#include "harness.h"

namespace {

constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb green{0, 200, 0};

TEST(ScenePictures, LaterPicturesCoverEarlierOnesStretchedToTheirSize) {
    // red (0) and blue (1) are 10 × 10 images stretched to 200 × 100 and
    // overlapping; green (2) is never shown, yellow (3) shown and hidden again,
    // cyan (4) shown with a negative size.
    Game game(
        "int main() {"
        " print(loadimage(\"red.bmp\")); print(loadimage(\"img/blue.bmp\")); print(loadimage(\"green.bmp\"));"
        " print(loadimage(\"yellow.bmp\")); print(loadimage(\"cyan.bmp\"));"
        " moveimage(0, 100, 100); changesizeimage(0, 200, 100); showimage(0, 1);"
        " moveimage(1, 200, 150); changesizeimage(1, 200, 100); showimage(1, 7);"
        " moveimage(2, 420, 300); changesizeimage(2, 100, 100);"
        " moveimage(3, 20, 300); showimage(3, 1); showimage(3, 0);"
        " moveimage(4, 300, 400); changesizeimage(4, -100, -50); showimage(4, 1);"
        " print(\"=\"); print(getimagex(1)); print(getimagey(1)); }");
    game.writeBmp("levels/level1/red.bmp", 10, 10, red);
    game.writeBmp("levels/level1/img/blue.bmp", 10, 10, blue);
    game.writeBmp("levels/level1/green.bmp", 10, 10, green);
    game.writeBmp("levels/level1/yellow.bmp", 40, 40, Rgb{255, 255, 0});
    game.writeBmp("levels/level1/cyan.bmp", 40, 40, Rgb{0, 255, 255});
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(150, 110, red));
    expectColors(run.screenshot(),
                 {{105, 105, red}, {295, 140, red}, {150, 195, red},  // the red picture's corners
                  {205, 155, blue}, {295, 195, blue},                 // blue over red
                  {395, 245, blue}, {205, 245, blue},
                  {305, 120, white}, {150, 205, white}, {95, 150, white},  // outside both
                  {450, 330, white},                                      // never shown
                  {40, 320, white},                                       // hidden again
                  {250, 375, white}, {350, 425, white}});                 // negative size
    EXPECT_EQ(run.output(), "01234\n=200150");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(ScenePictures, ImagesThatDoNotLoadArePrintedAndTheGameGoesOn) {
    // No selection frame, no unit image and a missing script picture: each is
    // reported, the picture and the unit keep their numbers and nothing is drawn.
    Game game(
        "int main() { print(loadimage(\"none.bmp\")); showimage(0, 1); changesizeimage(0, 640, 480);"
        " print(createunit(0, 300, 200)); print(getunitx(0)); }");
    game.removeFile("SysPics/select.bmp");
    game.removeFile("levels/level1/img/peon.bmp");
    GameRun run = game.start();
    const std::string expected =
        "\n1Unable to load image SysPics/select.bmp! SDL Error: Couldn't open SysPics/select.bmp"
        "\nCant load SYSimage: SysPics/select.bmp.   Couldn't open SysPics/select.bmp"
        "\n1Unable to load image levels/level1/none.bmp! SDL Error: Couldn't open levels/level1/none.bmp"
        "\nCant load image: levels/level1/none.bmp.   Couldn't open levels/level1/none.bmp"
        "0"
        "\n1Unable to load image levels/level1/img/peon.bmp! SDL Error: Couldn't open levels/level1/img/peon.bmp"
        "0300";
    ASSERT_TRUE(run.waitForOutput(expected));
    ASSERT_TRUE(run.waitForColor(307, 207, white));
    EXPECT_TRUE(isColor(run.screenshot().pixel(10, 10), white));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), expected);
}

}  // namespace
