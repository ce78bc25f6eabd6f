// The window and mouse built-ins with no window at all, as a fuzzer runs them.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "interpreter/errors.h"
#include "scene/scene.h"
#include "script_run.h"

namespace {

// The output is 0 from each of the three window calls, then 12 and -34. The bare word name is
// accepted although no variable has that name.
TEST(WindowBuiltins, WorkWithoutAWindow) {
    ASSERT_EQ(app.window, nullptr);
    setMousePosition(12, -34);
    ScriptRun run = runScript(
        "int main() { print(changewindowname(\"x\")); print(changewindowname(name));"
        " print(fullscreen(4097)); print(getmousex()); print(getmousey()); }");
    // The mouse position outlives the run, so it is put back for later tests.
    setMousePosition(0, 0);
    EXPECT_EQ(run.errorCode, -1);
    EXPECT_EQ(run.output, "00012-34");
}

TEST(WindowBuiltins, MissingParenthesesAreErrorTwelve) {
    for (const char* call : {"changewindowname(\"x\";", "fullscreen 0);", "getmousex(;", "exitgame(;"}) {
        ScriptRun run = runScript(std::string("int main() { ") + call + " }");
        EXPECT_EQ(run.errorCode, ErrorWaitingParenthesis) << call;
        // Even exitgame reports the missing parenthesis before it can end the run.
        EXPECT_EQ(run.exitStatus, -1) << call;
    }
}

}  // namespace
