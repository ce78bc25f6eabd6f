// resetRun between two runs of a script in one process, as a reload in the
// same window does it: nothing of the first run is left, and the second runs
// as the first did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "app/builtin_table.h"
#include "app/run_reset.h"
#include "interpreter/state.h"
#include "scene/scene.h"
#include "scene/selection.h"
#include "script_run.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"
#include "timers/timers.h"

namespace {

// A game folder with the default font, so that resetRun opens it as start-up does.
struct GameFolder {
    std::string path = testing::TempDir() + "vok_reset_" + std::to_string(getpid());
    char before[4096] = {};

    GameFolder() {
        EXPECT_NE(getcwd(before, sizeof before), nullptr);
        std::string make = "mkdir -p " + path + " && ln -sf "
                           "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf " + path + "/arial.ttf";
        EXPECT_EQ(std::system(make.c_str()), 0);
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~GameFolder() {
        EXPECT_EQ(chdir(before), 0);
        std::system(("rm -rf " + path).c_str());
    }
};

// Leaves something of every kind behind: a timer that fires and one that
// waits, a unit that gets selected and ordered, texts, a picture, bindings,
// a changed font colour, a global's value, a call left mid-way by an error.
const char* const script =
    "int g; int tick() { g = g + 1; print(g); } int key() { print(getcurrentkey()); }\r\n"
    "int main() {\r\n"
    "  print(getlasttimer()); print(createtimer(0, 0, tick)); print(createtimer(1, 100000, tick));\r\n"
    "  print(createunit(0, 5, 5)); print(createunit(0, 50, 50)); print(getlastcreatedunit());\r\n"
    "  print(createtext(\"a\", 1, 1, 1, 1)); print(createtext(\"b\", 2, 2, 2, 2)); print(getlastgametext());\r\n"
    "  print(loadimage(\"none.bmp\")); addexectfunckey(0, 4, key); addexectfunckey(0, 300, key);\r\n"
    "  changeallcolorfont(1, 2, 3); print(getmousex()); print(getcurrenttimer()); print(getcurrentkey());\r\n"
    "  print(g); g = 7;\r\n"
    "}\r\n";

std::string playedAfterMain() {
    return printedBy([] {
        tickScriptTimers();
        uint8_t held[scannedKeyCount] = {};
        held[4] = 1;
        runHeldKeys(held, scannedKeyCount);
        setMousePosition(0, 0);
        onLeftPress();
        setMousePosition(100, 100);
        onMouseMotion();
        onLeftRelease();
        onRightRelease();
        onLeftPress();
    });
}

TEST(RunReset, ASecondRunStartsAsTheFirstDid) {
    GameFolder folder;
    ASSERT_TRUE(resetRun());
    ScriptRun first = runScript(script);
    std::string firstPlay = playedAfterMain();
    ASSERT_EQ(first.errorCode, -1);
    EXPECT_EQ(firstPlay, "84\nSelected=2");  // the timer, the key, the drag
    // An error in the middle of a call, which leaves the call stack as it was.
    EXPECT_EQ(runScript("int f(int a) { int b; b = a / 0; } int main() { f(1); }").errorCode, ErrorDivisionByZero);

    ASSERT_TRUE(resetRun());
    EXPECT_TRUE(interp.script.text.empty());
    EXPECT_TRUE(interp.script.functions.empty());
    EXPECT_TRUE(interp.script.globals.empty());
    EXPECT_EQ(interp.calls.localTop, 0);
    EXPECT_EQ(interp.calls.callDepth, 0);
    EXPECT_EQ(interp.lastError.code, -1);
    EXPECT_EQ(interp.statementsLeft, unlimitedStatements);
    EXPECT_EQ(interp.builtins.count, 40u);
    EXPECT_EQ(interp.builtins.extendedCount, extendedBuiltins().count);
    EXPECT_TRUE(timers.scriptTimers.empty());
    EXPECT_EQ(timers.timerIds.next, 0);
    EXPECT_EQ(timers.currentTimerId, 0);
    EXPECT_TRUE(timers.funcKeys.empty());
    EXPECT_EQ(std::count(std::begin(timers.keyHasBindings), std::end(timers.keyHasBindings), true), 0);
    EXPECT_EQ(timers.currentKey, 0);
    EXPECT_TRUE(scene.scriptPictures.empty());
    EXPECT_TRUE(scene.gameTexts.empty());
    EXPECT_TRUE(scene.units.empty());
    EXPECT_TRUE(scene.selectedUnits.empty());
    EXPECT_FALSE(scene.leftButtonHeld);
    EXPECT_EQ(scene.mouseX, 0);
    EXPECT_EQ(scene.mouseY, 0);
    EXPECT_EQ(scene.unitTypes.size(), 1u);
    EXPECT_NE(scene.textFont, nullptr);
    EXPECT_EQ(scene.textColor.r, 100);
    ASSERT_EQ(scene.systemPictures.size(), 1u);
    EXPECT_FALSE(scene.systemPictures[0].shown);

    ScriptRun second = runScript(script);
    EXPECT_EQ(second.output, first.output);
    EXPECT_EQ(second.errorCode, -1);
    EXPECT_EQ(globalValue("g"), 7);
    EXPECT_EQ(playedAfterMain(), firstPlay);
}

}  // namespace
