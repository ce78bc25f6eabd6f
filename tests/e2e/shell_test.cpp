#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

// Started in a folder that holds no game, vok fails as it always has, and one
// more line on standard error says where it looked and how to start a game.
TEST(Shell, AStartWithoutAGameSaysWhereItLooked) {
    Game place("");
    place.removeFile("levels/level1/script.txt");
    place.removeFile("arial.ttf");
    const CommandResult result = runCommand({VOK_BINARY}, place.folder());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "Cant load arial.ttf font!\nCant load font!\nFailed to initialize!");
    EXPECT_NE(result.errorOutput.find(place.folder() + " holds no game (no levels/level1/script.txt)"), std::string::npos)
        << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("'vok FOLDER' or 'vok-dev run FOLDER'"), std::string::npos) << result.errorOutput;
}

// vok FOLDER plays the game in FOLDER, wherever vok is started.
TEST(Shell, PlaysTheGameInTheFolderNamed) {
    Game game("int main() {\n    changewindowname(\"named\");\n    print(\"played\");\n}\n");
    Game elsewhere("");
    GameRun run = elsewhere.startCommand({VOK_BINARY, game.folder()});
    EXPECT_TRUE(run.waitForOutput("played"));
    EXPECT_TRUE(run.waitForTitle("Vok - named"));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// --help and --version print a few lines; any other argument, a second folder
// or one that cannot be entered is one line on standard error and status 2.
TEST(Shell, HelpVersionAndWrongCommandLines) {
    struct Case { std::vector<std::string> arguments; int status; const char* output; };
    const Case cases[] = {
        {{"--help"}, 0, "usage: vok [FOLDER]\n"}, {{"-h"}, 0, "usage: vok [FOLDER]\n"},
        {{"--version"}, 0, "vok "}, {{"--fast"}, 2, ""}, {{"a", "b"}, 2, ""},
        {{"no such folder"}, 2, ""}, {{"--", "--help"}, 2, ""}, {{""}, 2, ""},
    };
    Game place("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        std::vector<std::string> command{VOK_BINARY};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const CommandResult result = runCommand(command, place.folder());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.output.rfind(c.output, 0), 0u) << result.output;
        if (c.status == 0) {
            EXPECT_LE(std::count(result.output.begin(), result.output.end(), '\n'), 8) << result.output;
            EXPECT_EQ(result.errorOutput, "");
        } else {
            EXPECT_EQ(result.output, "");
            EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1) << result.errorOutput;
        }
    }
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
