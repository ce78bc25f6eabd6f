#include <cstdlib>
#include <string>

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

// A failing start-up step prints its message (with SDL's error text where the
// step reports one), then the failure, and the steps after it are not tried:
// the font is opened before SDL starts, and nothing shows on the display. SDL
// refuses the filtering hint when the environment has set it already; its
// dummy video driver makes a window but has no second render driver.
TEST(Shell, AFailingStartUpStepStopsBeforeTheWindowWithStatusOne) {
    struct Case {
        const char* removedFile;
        const char* variable;  // an SDL setting in the environment
        const char* value;
        std::string message;   // the output up to SDL's error text
        std::string end;       // the output after it
    };
    const Case cases[] = {
        {"arial.ttf", nullptr, nullptr, "Cant load arial.ttf font!\nCant load font!", "\nFailed to initialize!"},
        {"arial.ttf", "SDL_VIDEODRIVER", "none", "Cant load arial.ttf font!\nCant load font!",
         "\nFailed to initialize!"},
        {nullptr, "SDL_VIDEODRIVER", "none", "SDL could not initialize! SDL_Error: ", "\n\nFailed to initialize!"},
        {nullptr, "SDL_RENDER_SCALE_QUALITY", "0", "\nWarning: Linear texture filtering not enabled!",
         "\nFailed to initialize!"},
        {nullptr, "SDL_VIDEODRIVER", "dummy", "\nRender is not loaded! SDL_Error: ", "\nFailed to initialize!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Game game("int main() { print(\"main\"); }");
        if (c.removedFile) game.removeFile(c.removedFile);
        if (c.variable) setenv(c.variable, c.value, 1);
        GameRun run = game.start();
        if (c.variable) unsetenv(c.variable);
        EXPECT_EQ(run.waitExit(), 1);
        const std::string output = run.output();
        const bool sdlErrorFollows = c.message.back() == ' ';
        if (sdlErrorFollows) {
            ASSERT_GT(output.size(), c.message.size() + c.end.size()) << output;
            EXPECT_EQ(output.substr(0, c.message.size()), c.message) << output;
            EXPECT_EQ(output.substr(output.size() - c.end.size()), c.end) << output;
        } else {
            EXPECT_EQ(output, c.message + c.end);
        }
        EXPECT_FALSE(run.windowWasShown());
    }
}

TEST(Shell, MissingScriptFailsTheLoadAfterTheWindowWasMade) {
    Game game("");
    game.removeFile("levels/level1/script.txt");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "Cant open file: levels/level1//script.txt\nFailed to load script.txt");
    EXPECT_TRUE(run.windowWasShown());
}

// A script error ends the whole run wherever the failing script was started:
// the report is printed, nothing after the error runs, status 1.
TEST(Shell, AScriptErrorEndsTheRunWithStatusOne) {
    struct Case { const char* startedBy; const char* script; bool pressA; };
    const Case cases[] = {
        {"main()", "int main() { print(1 / 0); print(\"after\"); }", false},
        {"a key", "int onA() { print(1 / 0); print(\"after\"); }\n"
                  "int main() { addexectfunckey(0, 4, onA); print(\"ready\"); }", true},
        {"a timer", "int onTick() { print(1 / 0); print(\"after\"); }\n"
                    "int main() { createtimer(0, 5, onTick); print(\"ready\"); }", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startedBy);
        Game game(c.script);
        GameRun run = game.start();
        if (c.pressA) {
            ASSERT_TRUE(run.waitForOutput("ready"));
            run.holdKey("a");
        }
        EXPECT_EQ(run.waitExit(), 1);
        EXPECT_NE(run.output().find("X/0 Delenie na NULL"), std::string::npos) << run.output();
        EXPECT_EQ(run.output().find("after"), std::string::npos) << run.output();
    }
}

// Of the buttons, only a right release sends the selected unit away; a right
// press and a middle click do nothing.
TEST(Shell, OnlyTheRightReleaseGivesAMoveOrder) {
    const Rgb unitColor{30, 30, 220};
    Game game("int main() { createunit(0, 100, 100); }");
    game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForColor(107, 107, unitColor));
    run.moveMouse(107, 107);
    run.click(1);
    ASSERT_TRUE(run.waitForOutput("Choosen=1"));
    run.moveMouse(400, 300);
    run.click(2);
    run.pressButton(3);
    sleepFor(0.3);
    EXPECT_TRUE(isColor(run.screenshot().pixel(107, 107), unitColor));
    run.releaseButton(3);
    EXPECT_TRUE(run.waitForColor(107, 107, white));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}
