// Key bindings run over a keyboard state that the test holds, with the bound
// functions written as script text.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/run_reset.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "timers/func_keys.h"
#include "timers/timers.h"
#include "script_run.h"

namespace {

struct FuncKeys : testing::Test {
    // Bindings left behind would run in any later test that scans keys.
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }

    // One keyboard event with these keys held; returns what the bindings printed.
    static std::string press(std::initializer_list<int> held, int count = 512) {
        std::vector<uint8_t> state(512, 0);
        for (int code : held) state[code] = 1;
        return printedBy([&] { runHeldKeys(state.data(), count); });
    }
};

const char* const printers =
    "int a() { print(\"a\"); } int b() { print(\"b\"); } int c() { print(\"c\"); }"
    "int k() { print(getcurrentkey()); }";

TEST_F(FuncKeys, HeldKeysRunTheirBindingsInOrder) {
    startScript(std::string(printers) +
          "int main() { addexectfunckey(99, 5, b); addexectfunckey(0, 4, a); addexectfunckey(0, 4, \"b\");"
          " addexectfunckey(0, 4, a); addexectfunckey(0, 299, c); }");
    EXPECT_EQ(press({5, 4, 299}), "\na\nb\na\nb\nc");
    EXPECT_EQ(press({}), "");
    EXPECT_EQ(press({6}), "");
    EXPECT_EQ(timers.currentKey, 299);
}

TEST_F(FuncKeys, RenameAllAndRemoveTheLastMatch) {
    startScript(std::string(printers) +
          "int main() { addexectfunckey(0, 4, a); addexectfunckey(0, 4, b); addexectfunckey(0, 4, a);"
          " changefunckey(4, a, c); deletefunckey(4, c); deletefunckey(4, a); changefunckey(5, b, a); }");
    EXPECT_EQ(timers.funcKeys.at(4), (FuncKey{{"c", 1}, {"b", 1}}));
    EXPECT_EQ(press({4}), "\nc\nb");
}

TEST_F(FuncKeys, RemovingTheOnlyNameClearsTheFlag) {
    startScript(std::string(printers) + "int main() { addexectfunckey(0, 4, k); }");
    EXPECT_EQ(press({4}), "4");
    startScript(std::string(printers) + "int main() { deletefunckey(4, k); addexectfunckey(0, 260, a); }");
    EXPECT_FALSE(timers.keyHasBindings[4]);
    EXPECT_EQ(press({4}), "");
    EXPECT_EQ(timers.currentKey, 4);
    EXPECT_EQ(press({260}), "\na");
    EXPECT_EQ(timers.currentKey, 260);
}

TEST_F(FuncKeys, CodesTwoHundredFiftySixApartShareOneList) {
    startScript(std::string(printers) + "int main() { addexectfunckey(0, 260, k); }");
    EXPECT_EQ(press({4}), "");
    EXPECT_EQ(press({260}), "260");
    startScript(std::string(printers) + "int main() { addexectfunckey(0, 4, a); }");
    EXPECT_EQ(press({4}), "4\na");
    EXPECT_EQ(press({4, 260}), "4\na260\na");
}

TEST_F(FuncKeys, CodesOutsideTheScanChangeNothing) {
    std::string out = startScript(std::string(printers) +
                            "int main() { print(addexectfunckey(0, 300, a)); print(addexectfunckey(0, -252, a));"
                            " print(changefunckey(-1, a, b)); print(deletefunckey(1000, a)); }");
    EXPECT_EQ(out, "0000");
    EXPECT_TRUE(timers.funcKeys.empty());
}

TEST_F(FuncKeys, TheListIsTakenAfreshAtEveryPosition) {
    // a removes itself: b moves into position 0 and is skipped until the next
    // event. c adds a binding at the end, which runs in the same event.
    startScript("int a() { print(\"a\"); deletefunckey(4, a); } int b() { print(\"b\"); }"
          "int c() { print(\"c\"); deletefunckey(5, c); addexectfunckey(0, 5, b); }"
          "int main() { addexectfunckey(0, 4, a); addexectfunckey(0, 4, b);"
          " addexectfunckey(0, 5, c); addexectfunckey(0, 5, c); }");
    EXPECT_EQ(press({4}), "\na");
    EXPECT_EQ(press({4}), "\nb");
    EXPECT_EQ(press({5}), "\nc\nb");
}

// Names that repeat in a row run once per binding, and keep their places when
// a rename or a removal joins them with their neighbours.
TEST_F(FuncKeys, RepeatedNamesRunOncePerBinding) {
    startScript(std::string(printers) +
          "int main() { addexectfunckey(0, 4, a); addexectfunckey(0, 4, a); addexectfunckey(0, 4, b);"
          " addexectfunckey(0, 4, a); addexectfunckey(0, 4, c); }");
    EXPECT_EQ(press({4}), "\na\na\nb\na\nc");
    startScript(std::string(printers) + "int main() { changefunckey(4, b, a); deletefunckey(4, c); }");
    EXPECT_EQ(press({4}), "\na\na\na\na");
    startScript(std::string(printers) + "int main() { addexectfunckey(0, 4, b); deletefunckey(4, a); }");
    EXPECT_EQ(press({4}), "\na\na\na\nb");
}

// A binding that binds itself again runs again in the same event, for as long
// as the script lets it (here up to the statement bound); the key's list
// holds it once, with a count, however long the chain.
TEST_F(FuncKeys, ABindingThatBindsItselfAgainAddsToACount) {
    startScript("int n; int k() { n = n + 1; addexectfunckey(0, 4, k); } int main() { addexectfunckey(0, 4, k); }");
    std::vector<uint8_t> state(512, 0);
    state[4] = 1;
    limitStatements(100000);
    printedBy([&] { EXPECT_THROW(runHeldKeys(state.data(), 512), ScriptError); });
    limitStatements(unlimitedStatements);
    EXPECT_GT(globalValue("n"), 10000);
    EXPECT_EQ(timers.funcKeys.at(4), (FuncKey{{"k", static_cast<uint64_t>(globalValue("n")) + 1}}));
}

TEST_F(FuncKeys, MissingParenthesesAreErrorTwelve) {
    for (const char* call : {"addexectfunckey(0, 4, a;", "changefunckey 4, a, b);", "deletefunckey(4, a;",
                             "getcurrentkey(;"}) {
        ScriptRun run = runScript(std::string(printers) + "int main() { " + call + " }");
        EXPECT_EQ(run.errorCode, ErrorWaitingParenthesis) << call;
    }
}

TEST_F(FuncKeys, OnlyTheStateThatSdlReportsIsRead) {
    startScript(std::string(printers) + "int main() { addexectfunckey(0, 100, a); addexectfunckey(0, 200, b); }");
    EXPECT_EQ(press({100, 200}, 150), "\na");
}

}  // namespace
