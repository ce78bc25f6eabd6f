// Games of several levels: a level change from each kind of script code, the
// new level made of its own folder's files, and a level that is not there.
#include <functional>
#include <string>

#include "harness.h"

namespace {

constexpr Rgb green{0, 200, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb unitColor{30, 30, 220};

// Level 2 draws its own background and a unit with its own picture; it has
// none of level 1's functions, so a timer or binding of level 1 left behind
// would end the game with "next() not found!".
const char* const secondLevel =
    "int main() {\n"
    "    int back;\n"
    "    back = loadimage(\"img/back.bmp\");\n"
    "    changesizeimage(back, 640, 480);\n"
    "    showimage(back, 1);\n"
    "    createunit(0, 100, 100);\n"
    "    print(\"level \");\n"
    "    print(getlevel());\n"
    "}\n";

// Level 1's background, green, from level 1's own img/back.bmp.
const std::string firstLevelScene =
    "int main() { changewindowname(\"Two levels\"); loadimage(\"img/back.bmp\"); changesizeimage(0, 640, 480);"
    " showimage(0, 1); print(getlevel()); ";

TEST(Levels, ALevelChangeFromMainATimerOrAClickStartsTheLevelFromItsOwnFolder) {
    struct Case {
        const char* from;
        std::string level1;
        std::function<void(GameRun&)> play;
        std::string output;
    };
    const Case cases[] = {
        // main() goes on to its end after the call, then level 2 starts.
        {"main", firstLevelScene + "print(gotolevel(2)); print(\" rest of main\"); }", [](GameRun&) {},
         "10\n rest of main\nlevel 2"},
        {"a timer", "int next() { gotolevel(2); }" + firstLevelScene + "createtimer(0, 300, next); }",
         [](GameRun&) {}, "1\nlevel 2"},
        {"a click", "int next() { gotolevel(2); }" + firstLevelScene + "setclickfunc(next); print(\" ready\"); }",
         [](GameRun& run) {
             run.waitForOutput("ready");
             run.waitForColor(300, 300, green);
             run.moveMouse(300, 300);
             run.click(1);
         },
         "1\n ready\nlevel 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Game game(c.level1);
        game.writeBmp("levels/level1/img/back.bmp", 8, 8, green);
        game.writeFile("levels/level2/script.txt", secondLevel);
        game.writeBmp("levels/level2/img/back.bmp", 8, 8, red);
        game.writeBmp("levels/level2/img/peon.bmp", 15, 15, unitColor);
        GameRun run = game.start();
        c.play(run);
        ASSERT_TRUE(run.waitForOutput("level 2"));
        ASSERT_TRUE(run.waitForColor(300, 300, red));
        ASSERT_TRUE(run.waitForColor(107, 107, unitColor));
        EXPECT_EQ(run.window().title(), "Vok - Two levels");
        sleepFor(0.5);  // long enough for a timer of level 1 to fire again
        EXPECT_TRUE(run.running());
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
        EXPECT_EQ(run.output(), c.output);
    }
}

// The level that does not load is reported as a first level that does not load
// is at start-up, and the level that runs goes on.
TEST(Levels, ALevelThatIsMissingOrDoesNotLoadLeavesTheLevelThatRuns) {
    const char* const broken = "int main() {\r\n    print(1);\r\n";
    Game startingBroken(broken);
    GameRun first = startingBroken.start();
    EXPECT_EQ(first.waitExit(), 1);
    const std::string brokenAtStart = first.output();
    ASSERT_NE(brokenAtStart.find("Failed to load script.txt"), std::string::npos) << brokenAtStart;

    Game game("int tick() { print(\" still level \"); print(getlevel()); exitgame(); }"
              "int main() { print(gotolevel(5)); print(gotolevel(3)); createtimer(1, 100, tick); }");
    game.writeFile("levels/level3/script.txt", broken);
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "Cant open file: levels/level5//script.txt\nFailed to load script.txt-1" +
                                brokenAtStart + "-1\n still level 1");
}

}  // namespace
