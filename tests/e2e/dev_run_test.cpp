// vok-dev run and new as a player and a script writer meet them: the error in
// the window, the level back after a save, F5, a new game that runs.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "harness.h"

namespace {

// White dimmed by the overlay, and its title's colour.
constexpr Rgb dimmedWhite{115, 115, 115};
constexpr Rgb overlayTitle{255, 120, 110};
constexpr Rgb unitColor{30, 30, 220};
constexpr char scriptPath[] = "levels/level1/script.txt";
constexpr char restartNote[] = "vok-dev: the level restarts";

// The window shows the error overlay: the frame is dimmed (the top right
// corner, white in these games, shows it) and the red title "Error" stands at
// the top left.
void expectOverlay(GameRun& run) {
    ASSERT_TRUE(run.waitForColor(637, 2, dimmedWhite));
    const Screenshot shot = run.screenshot();
    bool titleSeen = false;
    for (int y = 24; y < 56 && !titleSeen; ++y)
        for (int x = 24; x < 90 && !titleSeen; ++x) titleSeen = isColor(shot.pixel(x, y), overlayTitle, 40);
    EXPECT_TRUE(titleSeen) << "no overlay title in the window";
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Waits until the output from `from` on holds `part` at least `times` times.
void waitForCount(GameRun& run, const std::string& part, size_t times, size_t from = 0) {
    for (double waited = 0; waited < defaultTimeout; waited += 0.05) {
        const std::string output = run.output();
        if (count(output.substr(std::min(from, output.size())), part) >= times) return;
        sleepFor(0.05);
    }
}

}  // namespace

// A script that does not load opens the window all the same, with the error in
// it and in the title; the console gets the diagnostic. Saving a fixed script
// brings the game back in the same process.
TEST(DevRun, ALoadErrorShowsInTheWindowAndAFixedScriptComesBackOnSave) {
    Game game("int main() {\r\n}\r\nint score lives;\r\n");
    game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForTitle("Vok - error: levels/level1/script.txt:3"));
    expectOverlay(run);
    EXPECT_TRUE(run.waitForOutput("levels/level1/script.txt:3:"));
    EXPECT_NE(run.output().find(": error: "), std::string::npos) << run.output();

    game.saveByRename(scriptPath, "int main() {\r\n    createunit(0, 100, 100);\r\n    print(\"fixed\");\r\n}\r\n");
    ASSERT_TRUE(run.waitForOutput("fixed"));
    EXPECT_TRUE(run.waitForTitle("Vok"));
    EXPECT_TRUE(run.waitForColor(2, 2, white));
    EXPECT_TRUE(run.waitForColor(107, 107, unitColor));
    EXPECT_TRUE(run.running());
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// An error while the game runs, in main() or later in a timer's function,
// stops the game where it stands: the overlay lies over its last frame, whose
// unit still shows through; closing the window then ends with status 1.
TEST(DevRun, ARunTimeErrorShowsOverTheDimmedLastFrame) {
    struct Case { const char* startedBy; const char* script; int line; const char* message; };
    const Case cases[] = {
        {"main()", "int main() {\n    createunit(0, 100, 100);\n    print(1 / 0);\n}\n", 3, "X/0 Delenie na NULL"},
        {"a timer", "int boom() {\n    print(1 / 0);\n}\nint main() {\n    createunit(0, 100, 100);\n"
                    "    createtimer(0, 200, boom);\n    print(\"ready\");\n}\n", 2, "X/0 Delenie na NULL"},
        {"an index", "int grid[3];\nint main() {\n    createunit(0, 100, 100);\n    grid[3] = 1;\n}\n", 4,
         "Index 3 out of range 0..2 of grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startedBy);
        Game game(c.script);
        game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
        GameRun run = game.startDev({"run"});
        ASSERT_TRUE(run.waitForTitle("Vok - error: levels/level1/script.txt:" + std::to_string(c.line)));
        expectOverlay(run);
        const Rgb shown = run.screenshot().pixel(107, 107);
        EXPECT_FALSE(isColor(shown, dimmedWhite)) << "the unit is not under the overlay: " << shown;
        EXPECT_TRUE(run.waitForOutput(c.message));
        run.terminate();
        EXPECT_EQ(run.waitExit(), 1);
    }
}

// After a save, nothing of the run before is left: its timer fires no more,
// its unit and text are gone, its key does nothing, ids start again from 0.
TEST(DevRun, ARestartLeavesNothingOfTheRunBefore) {
    Game game("int tick() {\n    print(\"old tick\");\n}\nint key() {\n    print(\"old key\");\n}\n"
              "int main() {\n    createunit(0, 100, 100);\n    createtext(\"old\", 300, 300, 100, 40);\n"
              "    createtimer(0, 100, tick);\n    addexectfunckey(0, 4, key);\n    print(\"old main\");\n}\n");
    game.writeBmp("levels/level1/img/peon.bmp", 15, 15, unitColor);
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForOutput("old tick"));
    ASSERT_TRUE(run.waitForColor(107, 107, unitColor));

    game.saveByRename(scriptPath,
                      "int tick() {\n    print(\"new tick\");\n}\nint main() {\n    print(\"unit \");\n"
                      "    print(createunit(0, 400, 100));\n    createtimer(0, 100, tick);\n}\n");
    ASSERT_TRUE(run.waitForOutput("unit 0"));
    const size_t restartAt = run.output().find(restartNote);
    ASSERT_NE(restartAt, std::string::npos);
    run.holdKey("a");
    // Three ticks of the new timer: the old one, as fast, would have fired too.
    waitForCount(run, "new tick", 3, restartAt);
    const std::string after = run.output().substr(restartAt);
    EXPECT_GE(count(after, "new tick"), 3u) << after;
    EXPECT_EQ(after.find("old tick"), std::string::npos) << after;
    EXPECT_EQ(after.find("old key"), std::string::npos) << after;
    EXPECT_TRUE(run.waitForColor(107, 107, white));
    EXPECT_TRUE(run.waitForColor(407, 107, unitColor));
    const Screenshot shot = run.screenshot();
    for (int y = 300; y < 340; ++y)
        for (int x = 300; x < 400; ++x) ASSERT_TRUE(isColor(shot.pixel(x, y), white)) << "old text at " << x << ", " << y;
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// F5 restarts the level by hand, also after an error; a script's own binding
// of F5 (scancode 62) does not run in vok-dev.
TEST(DevRun, F5RestartsTheLevel) {
    Game game("int bound() {\n    print(\"bound F5\");\n}\n"
              "int main() {\n    addexectfunckey(0, 62, bound);\n    print(\"main ran\");\n}\n");
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForOutput("main ran"));
    run.holdKey("F5");
    ASSERT_TRUE(run.waitForOutput(restartNote));
    waitForCount(run, "main ran", 2);
    EXPECT_EQ(count(run.output(), "main ran"), 2u) << run.output();
    EXPECT_EQ(run.output().find("bound F5"), std::string::npos) << run.output();

    game.writeFile(scriptPath, "int main() {\n    print(1 / 0);\n}\n");
    ASSERT_TRUE(run.waitForTitle("Vok - error: levels/level1/script.txt:2"));
    // Written in place, the fix restarts the level by itself; F5 then runs it
    // once more.
    game.writeFile(scriptPath, "int main() {\n    print(\"main ran\");\n}\n");
    waitForCount(run, "main ran", 3);
    EXPECT_TRUE(run.waitForTitle("Vok"));
    run.holdKey("F5");
    waitForCount(run, "main ran", 4);
    EXPECT_EQ(count(run.output(), "main ran"), 4u) << run.output();
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// Script code that never ends holds back neither the restart nor the quit: a
// main() looping forever gives way to a save, and Ctrl-C then ends vok-dev as
// it ends vok. The report of a run-time error is printed once, as check
// prints it.
TEST(DevRun, ARunawayMainGivesWayToASaveAndToCtrlC) {
    const auto runaway = [](const std::string& name) {
        return "int main() {\n    changewindowname(\"" + name + "\");\n    print(\"" + name +
               "\");\n    while (1) {\n    }\n}\n";
    };
    Game game("int main() {\n    print(1 / 0);\n}\n");
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForTitle("Vok - error: levels/level1/script.txt:2"));
    game.saveByRename(scriptPath, runaway("looping"));
    ASSERT_TRUE(run.waitForTitle("Vok - looping"));
    game.saveByRename(scriptPath, runaway("fixed"));
    ASSERT_TRUE(run.waitForTitle("Vok - fixed"));
    run.interrupt();
    EXPECT_EQ(run.waitExit(), 0);
    const std::string output = run.output();
    EXPECT_EQ(count(output, "X/0 Delenie na NULL"), 1u) << output;
    EXPECT_EQ(count(output, "\nlooping"), 1u) << output;
    EXPECT_EQ(count(output, "\nfixed"), 1u) << output;
}

// Every file the level is made of restarts it when it changes: a picture the
// script loads, a new picture in a new folder of the level, the selection
// frame, the font. A broken font shows as an error, with the overlay drawn in
// the font that comes with vok-dev; a good one brings the game back.
TEST(DevRun, ChangedLevelFilesRestartTheLevel) {
    Game game("int main() {\n    showimage(loadimage(\"img/box.bmp\"), 1);\n    print(\"main ran\");\n}\n");
    game.writeBmp("levels/level1/img/box.bmp", 20, 20, Rgb{200, 40, 40});
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForColor(10, 10, Rgb{200, 40, 40}));

    game.writeBmp("levels/level1/img/box.bmp", 20, 20, Rgb{40, 200, 40});
    EXPECT_TRUE(run.waitForColor(10, 10, Rgb{40, 200, 40}));
    const std::string font = game.readFile("arial.ttf");
    struct Change { const char* path; std::string bytes; };
    const Change changes[] = {
        {"levels/level1/img/more/new.bmp", "BM"},
        {"SysPics/select.bmp", game.readFile("SysPics/select.bmp")},
        {"arial.ttf", font},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.path);
        const size_t before = count(run.output(), restartNote);
        game.saveByRename(change.path, change.bytes);
        waitForCount(run, restartNote, before + 1);
        EXPECT_EQ(count(run.output(), restartNote), before + 1) << run.output();
    }

    game.writeFile("arial.ttf", "not a font");
    ASSERT_TRUE(run.waitForTitle("Vok - error: arial.ttf"));
    expectOverlay(run);
    game.writeFile("arial.ttf", font);
    EXPECT_TRUE(run.waitForTitle("Vok"));
    EXPECT_TRUE(run.waitForColor(10, 10, Rgb{40, 200, 40}));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// exitgame() and end end the run as they end vok.
TEST(DevRun, TheGameEndsAsInVok) {
    for (const char* script : {"int main() {\n    exitgame();\n}\n", "int main() {\n    end;\n}\n"}) {
        SCOPED_TRACE(script);
        Game game(script);
        GameRun run = game.startDev({"run"});
        EXPECT_EQ(run.waitExit(), 0);
    }
}

// A function that is not there, a main() that is not there: errors in the
// window like the others, at the line that named the function, and the
// session goes on to the fixed script.
TEST(DevRun, AMissingFunctionIsAnErrorInTheWindow) {
    struct Case { const char* what; const char* script; const char* title; const char* report; };
    const Case cases[] = {
        {"a timer's", "int main() {\n    print(\"ready\");\n    createtimer(0, 100, tik);\n}\n", ":3",
         "tik() not found!"},
        {"a key's", "int main() {\n    addexectfunckey(0, 4, pressed);\n    print(\"ready\");\n}\n", ":2",
         "pressed() not found!"},
        {"a resumed timer's", "int once() {\n    print(\"ready\");\n}\nint again() {\n    pausetimer(0, 1);\n"
                              "    pausetimer(0, 0);\n}\nint main() {\n    createtimer(1, 100, once);\n"
                              "    createtimer(1, 3000, again);\n}\n", ":5", "() not found!"},
        {"main()", "int start() {\n    print(\"ready\");\n}\n", ":1", "main() not found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(c.script);
        GameRun run = game.startDev({"run"});
        run.tapKey("a");
        ASSERT_TRUE(run.waitForTitle(std::string("Vok - error: levels/level1/script.txt") + c.title));
        expectOverlay(run);
        EXPECT_TRUE(run.waitForOutput(std::string("vok reports this as \"") + c.report));
        game.saveByRename(scriptPath, "int main() {\n    print(\"fixed\");\n}\n");
        EXPECT_TRUE(run.waitForOutput("fixed"));
        EXPECT_TRUE(run.waitForTitle("Vok"));
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
    }
}

// A save caught halfway (the text cut before main()) and floods of saves in
// place never end the session: the level comes back with the last save.
TEST(DevRun, HalfSavedScriptsAndFloodsOfSavesKeepTheSession) {
    Game game("int main() {\n    print(\"first\");\n}\n");
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForOutput("first"));
    game.writeFile(scriptPath, "int ");
    sleepFor(1.0);
    game.writeFile(scriptPath, "int main() {\n    print(\"second\");\n}\n");
    ASSERT_TRUE(run.waitForOutput("second"));
    EXPECT_TRUE(run.waitForTitle("Vok"));
    for (int perSecond : {20, 300}) {
        for (int i = 0; i < perSecond * 2; ++i) {
            game.writeFile(scriptPath, "int main() {\n    print(\"flood " + std::to_string(i) + "\");\n}\n");
            sleepFor(1.0 / perSecond);
        }
        game.writeFile(scriptPath, "int main() {\n    print(\"after " + std::to_string(perSecond) + "\");\n}\n");
        ASSERT_TRUE(run.waitForOutput("after " + std::to_string(perSecond)));
        EXPECT_TRUE(run.waitForTitle("Vok"));
    }
    EXPECT_TRUE(run.running());
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// With inotify's instances or its watches used up, saves go unseen: one line
// says so, and F5 still restarts the level. The limits are lowered in a user
// namespace of the run's own.
TEST(DevRun, WithoutInotifyOneLineSaysSoAndF5Restarts) {
    if (std::system("unshare -U -r true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no user namespaces here";
    struct Case { const char* limit; const char* notice; };
    const Case cases[] = {{"max_inotify_instances", "inotify's instances are used up"},
                          {"max_inotify_watches", "inotify's watches are used up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        Game game("int main() {\n    print(\"main ran\");\n}\n");
        GameRun run = game.startCommand({"unshare", "-U", "-r", "sh", "-c",
                                         std::string("echo 0 > /proc/sys/user/") + c.limit + " && exec \"$0\" run",
                                         VOK_DEV_BINARY});
        ASSERT_TRUE(run.waitForOutput("main ran"));
        const std::string output = run.output();
        EXPECT_EQ(count(output, c.notice), 1u) << output;
        EXPECT_NE(output.find("press F5 to restart the level\n"), std::string::npos) << output;
        run.tapKey("F5");
        waitForCount(run, "main ran", 2);
        EXPECT_EQ(count(run.output(), "main ran"), 2u) << run.output();
        run.terminate();
        EXPECT_EQ(run.waitExit(), 0);
    }
}

// A restart starts from the keys as they are: one let go while the error
// showed is up, one pressed meanwhile is down.
TEST(DevRun, ARestartTakesTheKeysAsTheyAre) {
    Game game("int zero;\nint crash() {\n    print(1 / zero);\n}\nint step() {\n    if (iskeydown(80)) {\n"
              "        print(\"held\");\n    }\n}\nint main() {\n    addexectfunckey(0, 27, crash);\n"
              "    createtimer(0, 1000, step);\n    print(\"ready\");\n}\n");
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForOutput("ready"));
    run.pressKey("Left");
    run.tapKey("x");
    ASSERT_TRUE(run.waitForTitle("Vok - error: levels/level1/script.txt:3"));
    run.releaseKey("Left");
    run.tapKey("F5");
    ASSERT_TRUE(run.waitForTitle("Vok"));
    const size_t restartAt = run.output().rfind(restartNote);
    sleepFor(0.5);
    EXPECT_EQ(run.output().find("held", restartAt), std::string::npos) << run.output();

    run.tapKey("x");
    ASSERT_TRUE(run.waitForTitle("Vok - error: levels/level1/script.txt:3"));
    run.pressKey("Left");
    run.tapKey("F5");
    EXPECT_TRUE(run.waitForOutput("held"));
    run.releaseKey("Left");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// Ctrl-C and the window's close end vok-dev run as they end vok, also while
// script code runs away.
TEST(DevRun, AQuitEndsARunawayScript) {
    for (bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "window closed" : "Ctrl-C");
        Game game("int main() {\n    print(\"ready\");\n    while (1) {\n    }\n}\n");
        GameRun run = game.startDev({"run"});
        run.window();
        sleepFor(0.3);
        if (closeWindow)
            run.closeWindow();
        else
            run.interrupt();
        EXPECT_EQ(run.waitExit(5.0), 0);
        EXPECT_NE(run.output().find("\nready"), std::string::npos) << run.output();
    }
}

// The level that runs is the one a save restarts, from its own folder.
TEST(DevRun, ASaveRestartsTheLevelThatRuns) {
    Game game("int main() {\n    gotolevel(2);\n}\n");
    game.writeFile("levels/level2/script.txt", "int main() {\n    print(\"level 2, first\");\n}\n");
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForOutput("level 2, first"));
    game.saveByRename("levels/level2/script.txt", "int main() {\n    print(\"level 2, \");\n    print(getlevel());\n}\n");
    ASSERT_TRUE(run.waitForOutput("level 2, 2"));
    EXPECT_NE(run.output().find(restartNote), std::string::npos);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// A new game runs at once: the starter script shows its title and its units.
// The folder is then taken, and a second new refuses it.
TEST(DevNew, MakesAGameThatRunsAtOnce) {
    Game place("");
    CommandResult made = runDev({"new", "fresh game"}, place.folder());
    EXPECT_EQ(made.status, 0) << made.errorOutput;
    EXPECT_NE(made.output.find("vok-dev run 'fresh game'"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("vok-dev check 'fresh game'"), std::string::npos) << made.output;

    // Its script says how to add a level.
    EXPECT_NE(place.readFile("fresh game/levels/level1/script.txt").find("gotolevel(2)"), std::string::npos);

    CommandResult again = runDev({"new", "fresh game"}, place.folder());
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(count(again.errorOutput, "\n"), 1u) << again.errorOutput;

    GameRun run = place.startDev({"run", "fresh game"});
    ASSERT_TRUE(run.waitForOutput("Select the units"));
    EXPECT_TRUE(run.waitForTitle("Vok - My game"));
    EXPECT_FALSE(isColor(run.screenshot().pixel(207, 247), white)) << "no unit where the starter puts one";
    EXPECT_EQ(run.output().find("warning"), std::string::npos) << run.output();
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

// The target is one folder with a name: an empty one is a wrong command line
// and touches nothing (it named the working folder's own game before), and
// after "--" a name that starts with a dash is a folder too, for check as well.
TEST(DevNew, TheTargetIsOneNamedFolderAndTwoDashesEndTheOptions) {
    Game game("int main() { print(\"mine\"); }");
    CommandResult empty = runDev({"new", ""}, game.folder());
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(count(empty.errorOutput, "\n"), 1u) << empty.errorOutput;
    EXPECT_EQ(game.readFile("levels/level1/script.txt"), "int main() { print(\"mine\"); }");

    CommandResult dashed = runDev({"new", "--", "-game"}, game.folder());
    EXPECT_EQ(dashed.status, 0) << dashed.errorOutput;
    EXPECT_NE(dashed.output.find("vok-dev run ./-game"), std::string::npos) << dashed.output;
    EXPECT_NE(game.readFile("-game/levels/level1/script.txt"), "");
    CommandResult checked = runDev({"check", "--", "-game"}, game.folder());
    EXPECT_EQ(checked.status, 0) << checked.output << checked.errorOutput;
}

// A write that fails on the way (here a file size limit, as a full disk does)
// leaves nothing behind, neither a new folder nor a part of the game in an
// empty one, so that a second try, with room, makes the game.
TEST(DevNew, AFailureOnTheWayLeavesNothingBehind) {
    namespace fs = std::filesystem;
    Game place("");
    fs::create_directory(fs::path(place.folder()) / "empty");
    auto entries = [&] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(place.folder()))
            names.insert(entry.path().string());
        return names;
    };
    for (const char* target : {"game", "empty"}) {
        SCOPED_TRACE(target);
        const std::set<std::string> before = entries();
        CommandResult failed = runDev({"new", target}, place.folder(), defaultTimeout, 64 * 1024);
        EXPECT_EQ(failed.status, 1);
        EXPECT_NE(failed.errorOutput.find(std::string(target) + "/arial.ttf"), std::string::npos)
            << failed.errorOutput;
        EXPECT_EQ(entries(), before);
        CommandResult made = runDev({"new", target}, place.folder());
        EXPECT_EQ(made.status, 0) << made.errorOutput;
        EXPECT_EQ(place.readFile(std::string(target) + "/arial.ttf"), place.readFile("arial.ttf"));
    }
}

// Help says a few lines with status 0; a wrong command line gets one line on
// standard error and status 2.
TEST(DevCommandLine, HelpAndWrongCommandLines) {
    struct Case { std::vector<std::string> arguments; int status; };
    const Case cases[] = {
        {{"new", "--help"}, 0}, {{"run", "--help"}, 0}, {{"new"}, 2},
        {{"new", "a", "b"}, 2}, {{"new", "--force", "a"}, 2}, {{"run", "a", "b"}, 2}, {{"run", "-x"}, 2},
        {{"debug", "--help"}, 0}, {{"debug", "a", "b"}, 2}, {{"debug", "--port"}, 2},
    };
    Game place("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        CommandResult result = runDev(c.arguments, place.folder());
        EXPECT_EQ(result.status, c.status);
        if (c.status == 0) {
            EXPECT_NE(result.output.find("usage: vok-dev " + c.arguments[0]), std::string::npos) << result.output;
            EXPECT_EQ(result.errorOutput, "");
        } else {
            EXPECT_EQ(count(result.errorOutput, "\n"), 1u) << result.errorOutput;
            EXPECT_EQ(result.output, "");
        }
    }
}
