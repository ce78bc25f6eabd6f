// Level changes and saved numbers through script text: the script that asks
// for a level runs on untouched to the end of its function, whether the level
// loads or not; nothing else of the same tick runs after it; the bound on
// statements holds across levels; and saved slots are read and written as the
// script says, in a data folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/levels.h"
#include "app/run_reset.h"
#include "common/level.h"
#include "saves/saves.h"
#include "script_run.h"
#include "timers/script_timers.h"

namespace fs = std::filesystem;

namespace {

// The messages of the selection frame, which does not load without a
// renderer, as every level starts, taken out.
std::string withoutFrameMessages(std::string output) {
    for (const char* message : {"\n1Unable to load image SysPics/", "\nCant load SYSimage: SysPics/"})
        for (size_t at; (at = output.find(message)) != std::string::npos;)
            output.erase(at, output.find('\n', at + 1) - at);
    return output;
}

// A game folder to run in, with a level 2 that says so and a data folder.
class LevelScripts : public ::testing::Test {
protected:
    fs::path folder = fs::path(testing::TempDir()) / ("vok_levels_" + std::to_string(getpid()));
    fs::path before = fs::current_path();

    void SetUp() override {
        fs::create_directories(folder / "levels/level2");
        fs::create_symlink("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", folder / "arial.ttf");
        std::ofstream(folder / "levels/level2/script.txt") << "int main() { print(\" level \"); print(getlevel()); }";
        fs::current_path(folder);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        currentLevel = LevelState{};
        resetSaves();
        resetRun();
    }
    void TearDown() override {
        resetRun();
        currentLevel = LevelState{};
        resetSaves();
        unsetenv("XDG_DATA_HOME");
        fs::current_path(before);
        fs::remove_all(folder);
    }

    // Loads the script and runs main() and the levels it changes to, as vok does.
    ScriptRun runLevels(const std::string& script) {
        ScriptRun run;
        setProcessEndHandler([](int status) { throw ProcessEnded{status}; });
        testing::internal::CaptureStdout();
        try {
            run.loaded = loadScriptText(script);
            if (run.loaded) runLevelMain();
        } catch (const ScriptError& error) {
            run.errorCode = error.code;
        } catch (const ProcessEnded& ended) {
            run.exitStatus = ended.status;
        }
        consoleFlush();
        run.output = testing::internal::GetCapturedStdout();
        setProcessEndHandler(nullptr);
        return run;
    }
};

TEST_F(LevelScripts, TheAskingFunctionRunsOnToItsEndAsIfNothingHadBeenLoaded) {
    std::filesystem::create_directories("levels/level4");
    std::ofstream("levels/level4/script.txt") << "int main() {";
    struct Case {
        const char* script;
        const char* output;
    };
    for (const Case& c : {
             // A missing and a broken level; the locals, the loop and the call go on.
             Case{"int f(int a) { int b; b = a * 10; print(gotolevel(9)); print(gotolevel(4)); return b + a; }"
                  "int main() { int i; i = 1; while (i < 3) { print(f(i)); i = i + 1; } }",
                  "Cant open file: levels/level9//script.txt\nFailed to load script.txt-1"
                  "\nNon-balanced '{}' in line 0\nint main() {Error buffer long jump\nFailed to load script.txt-111"
                  "Cant open file: levels/level9//script.txt\nFailed to load script.txt-1"
                  "\nNon-balanced '{}' in line 0\nint main() {Error buffer long jump\nFailed to load script.txt-122"},
             // A level that loads: main() ends first, then level 2 starts.
             {"int main() { int i; i = 0; while (i < 2) { print(gotolevel(2)); i = i + 1; }"
              " print(\" main ends at level \"); print(getlevel()); }",
              "00\n main ends at level 1\n level 2"},
         }) {
        ScriptRun run = runLevels(c.script);
        EXPECT_EQ(run.errorCode, -1) << c.script;
        EXPECT_EQ(withoutFrameMessages(run.output), c.output) << c.script;
        EXPECT_EQ(interp.lastError.code, -1);
        resetRun();
        currentLevel = LevelState{};
    }
}

// The timer that asks for a level ends the tick: the next timer of the tick
// belongs to the level that ends and does not run.
TEST_F(LevelScripts, NothingElseOfTheTickRunsAfterTheFunctionThatAsked) {
    ScriptRun run = runLevels("int a() { print(\"a\"); gotolevel(2); print(\" a ends\"); } int b() { print(\"b\"); }"
                              "int main() { createtimer(0, 0, a); createtimer(0, 0, b); }");
    ASSERT_EQ(run.errorCode, -1);
    const std::string output = printedBy([] {
        try {
            tickScriptTimers();
        } catch (const ScriptRunEnded&) {
            EXPECT_TRUE(enterAskedLevel());
        }
    });
    EXPECT_EQ(withoutFrameMessages(output), "\na\n a ends\n level 2");
}

// The bound that the fuzzer and the comparison of builds set counts on in the
// new level, so a level that loops for ever ends there too.
TEST_F(LevelScripts, TheBoundOnStatementsHoldsInTheNextLevel) {
    std::ofstream("levels/level2/script.txt") << "int main() { while (1) { } }";
    limitStatements(10000);
    ScriptRun run = runLevels("int main() { gotolevel(2); }");
    limitStatements(unlimitedStatements);
    EXPECT_EQ(run.errorCode, ErrorSyntax);
    EXPECT_EQ(currentLevel.number, 2);
}

TEST_F(LevelScripts, SavedNumbersAreReadAndWrittenBySlot) {
    ScriptRun run = runLevels("int main() { print(loadnumber(0)); print(savenumber(0, -7)); print(savenumber(255, 9));"
                              " print(loadnumber(0)); print(loadnumber(255)); print(loadnumber(17)); }");
    EXPECT_EQ(run.errorCode, -1);
    EXPECT_EQ(run.output, "000-790");
    resetSaves();  // as a new run: read from the file again
    EXPECT_EQ(runLevels("int main() { print(loadnumber(0)); print(loadnumber(255)); }").output, "-79");
    for (const char* script : {"int main() { savenumber(256, 1); }", "int main() { savenumber(-1, 1); }",
                               "int main() { print(loadnumber(256)); }"}) {
        ScriptRun outside = runLevels(script);
        EXPECT_EQ(outside.errorCode, ErrorParameter) << script;
    }
}

}  // namespace
