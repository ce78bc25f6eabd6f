// Script timers driven tick by tick, with their functions written as script text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/run_reset.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/variables.h"
#include "timers/script_timers.h"
#include "timers/timers.h"
#include "script_run.h"

namespace {

// Each test begins with a reset run, so the first timer number it draws is 0. Time moves only
// through explicit calls of tickScriptTimers(), which keeps the firing ticks exact.
struct ScriptTimers : testing::Test {
    // Timers left behind would fire in any later test that runs ticks.
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }

    // Returns what the script functions printed during these ticks, so a test can compare the
    // order of firing as one string.
    static std::string tick(int count = 1) {
        return printedBy([&] {
            for (int i = 0; i < count; ++i) tickScriptTimers();
        });
    }
};

TEST_F(ScriptTimers, IntervalsFireAtTheirTicks) {
    struct Case { const char* interval; int ticks; std::vector<int> firingTicks; };
    // A tick compares the elapsed count with the interval first and adds 10 afterwards. With 25
    // the count reaches 30 after three ticks, tick 4 fires and restarts it, and that same tick
    // adds 10 again, so the next firings are 7 and 10. Interval 0 fires at once, and 10 waits for
    // tick 2. An interval of -1 does not fire in 300 ticks.
    for (const Case& c : {Case{"0", 4, {1, 2, 3, 4}},
                          {"10", 5, {2, 3, 4, 5}},
                          {"25", 10, {4, 7, 10}},
                          {"100", 31, {11, 21, 31}},
                          {"1000", 301, {101, 201, 301}},
                          {"-1", 300, {}}}) {
        // Clears the timer of the interval before, so that it cannot add to the count of this one.
        resetRun();
        startScript(std::string("int fired; int f() { fired = fired + 1; }"
                          "int main() { createtimer(0, ") + c.interval + ", f); }");
        std::vector<int> firingTicks;
        for (int t = 1; t <= c.ticks; ++t) {
            // The script counts its own firings, and a change across a single tick marks that tick
            // as a firing one.
            const int32_t before = readVariable("fired");
            tickScriptTimers();
            if (readVariable("fired") != before) firingTicks.push_back(t);
        }
        EXPECT_EQ(firingTicks, c.firingTicks) << "interval " << c.interval;
    }
}

TEST_F(ScriptTimers, BuiltinsDrawNumbersAndReportThem) {
    // createtimer yields the next number; a missing id drawn by pausetimer or
    // deletetimer moves the counters on.
    std::string out = startScript(
        "int main() { print(createtimer(0, 100, f)); print(getlasttimer());"
        " print(createtimer(1, 5, g)); print(getlasttimer());"
        " deletetimer(40); print(getlasttimer());"
        " pausetimer(50, 1); print(getlasttimer()); print(getcurrenttimer()); }"
        "int f() { } int g() { }");
    // The digits are 1 and 0 for timer 0, 2 and 1 for timer 1, then 2 after deletetimer drew a
    // number, 3 after pausetimer did, and 0 as the current timer. So createtimer prints the number
    // after the one its timer got.
    EXPECT_EQ(out, "1021230");
    ASSERT_EQ(timers.scriptTimers.size(), 3u);
    EXPECT_EQ(timers.scriptTimers.count(40), 0u);
    const ScriptTimer& placeholder = timers.scriptTimers.at(50);
    // The key is the 50 the script asked for, while the id is the number drawn for it, so the two
    // differ in a placeholder.
    EXPECT_EQ(placeholder.id, 3);
    EXPECT_TRUE(placeholder.paused);
    EXPECT_TRUE(placeholder.functionName.empty());
    const ScriptTimer& second = timers.scriptTimers.at(1);
    EXPECT_EQ(second.functionName, "g");
    EXPECT_EQ(second.interval, 5u);
    EXPECT_TRUE(second.oneShot);
    EXPECT_FALSE(second.paused);
}

TEST_F(ScriptTimers, OneShotFiresOnceAndItsNumberThenInserts) {
    // The first argument is a flag: 7 makes a one-shot timer just as 1 does.
    startScript("int f() { print(getcurrenttimer()); } int main() { createtimer(7, 0, f); }");
    EXPECT_EQ(tick(3), "0");
    EXPECT_TRUE(timers.scriptTimers.empty());
    // The timer went away when it fired, so this id is a missing one: number 1 is drawn, but no
    // entry stays in the map.
    deleteScriptTimer(0);
    EXPECT_TRUE(timers.scriptTimers.empty());
    EXPECT_EQ(timers.timerIds.last, 1);
    EXPECT_EQ(timers.currentTimerId, 0);
}

TEST_F(ScriptTimers, PauseKeepsTheElapsedCount) {
    startScript("int fired; int f() { fired = fired + 1; } int main() { createtimer(0, 50, f); }");
    tick(3);  // elapsed 30
    pauseScriptTimer(0, true);
    tick(20);
    EXPECT_EQ(timers.scriptTimers.at(0).elapsed, 30u);
    pauseScriptTimer(0, false);
    // These two ticks raise the count from 30 to 50 without firing, since the comparison comes
    // before the step. The next tick finds 50 and fires.
    tick(2);
    EXPECT_EQ(readVariable("fired"), 0);
    tick(1);
    EXPECT_EQ(readVariable("fired"), 1);
}

TEST_F(ScriptTimers, WalkSeesTimersAddedFurtherOnAndNotThoseRemoved) {
    // a deletes itself and creates c, which takes its step in the same tick; b
    // deletes d before the walk reaches it. a's name is too long to be kept
    // inside its string: deleting the timer frees it while a runs.
    startScript("int aRemovesItselfAndAddsC() { print(\"a\"); deletetimer(getcurrenttimer()); createtimer(1, 0, c); }"
          "int b() { print(\"b\"); deletetimer(2); }"
          "int c() { print(\"c\"); }"
          "int d() { print(\"d\"); }"
          "int main() { createtimer(0, 0, aRemovesItselfAndAddsC); createtimer(0, 0, b); createtimer(0, 0, d); }");
    EXPECT_EQ(tick(), "\na\nb\nc");
    EXPECT_EQ(tick(), "\nb");
}

TEST_F(ScriptTimers, TimerCreatedBelowTheCurrentKeyWaitsForTheNextTick) {
    startScript("int b() { print(\"b\"); pausetimer(0, 0); }"
          "int main() { pausetimer(1, 1); createtimer(0, 0, b); }");
    // pausetimer filed a nameless placeholder under key 1; createtimer got number 1
    // and takes that key over with its own timer.
    ASSERT_EQ(timers.scriptTimers.size(), 1u);
    EXPECT_EQ(timers.scriptTimers.at(1).functionName, "b");
    EXPECT_EQ(tick(), "\nb");
    // b filed a running nameless timer under key 0, below the key just handled.
    EXPECT_EQ(timers.scriptTimers.count(0), 1u);
}

TEST_F(ScriptTimers, EachCreationGetsItsOwnNumberPastAPlaceholder) {
    std::string out = startScript(
        "int f() { } int main() { pausetimer(2, 1);"
        " print(createtimer(0, 0, f)); print(createtimer(0, 0, f));"
        " print(createtimer(0, 0, f)); print(createtimer(0, 0, f)); }");
    // The placeholder under key 2 drew number 0, so the creations get 1 to 4 and print the number
    // that follows each.
    EXPECT_EQ(out, "2345");
    EXPECT_EQ(timers.scriptTimers.size(), 4u);
    // Creation number 2 took over the placeholder's key; had the placeholder stayed, its id 0
    // would not match key 2.
    for (auto& [key, timer] : timers.scriptTimers) EXPECT_EQ(timer.id, key);
}

TEST_F(ScriptTimers, OneShotReplacedWhileItsFunctionRunsIsLeftAlone) {
    startScript("int f() { deletetimer(0); pausetimer(0, 1); }"
          "int main() { createtimer(1, 0, f); }");
    tick();
    ASSERT_EQ(timers.scriptTimers.count(0), 1u);
    EXPECT_TRUE(timers.scriptTimers.at(0).paused);
    // The entry under key 0 is now the one pausetimer made. Finishing the fired one-shot must
    // neither erase it nor add a step to it.
    EXPECT_EQ(timers.scriptTimers.at(0).elapsed, 0u);
}

TEST_F(ScriptTimers, PeriodicTimerPausedByItsFunctionStillCounts) {
    startScript("int f() { pausetimer(0, 1); } int main() { createtimer(0, 0, f); }");
    tick(2);
    EXPECT_TRUE(timers.scriptTimers.at(0).paused);
    // Tick 1 fires, restarts the count and adds 10 although the function has just paused the
    // timer; tick 2 adds nothing.
    EXPECT_EQ(timers.scriptTimers.at(0).elapsed, 10u);
}

// A timer remembers where its function is; a program loaded in the meantime
// moves the function (and frees the old text), so it must be found anew.
TEST_F(ScriptTimers, TimerFindsItsFunctionInTheProgramLoadedSince) {
    startScript("int f() { print(1); } int main() { createtimer(0, 0, f); }");
    EXPECT_EQ(tick(), "1");
    ASSERT_TRUE(loadScriptText("int g() { print(3); } int f() { print(2); g(); } int main() { }"));
    EXPECT_EQ(tick(2), "2323");
    ASSERT_TRUE(loadScriptText("int main() { }"));
    int status = -1;
    setProcessEndHandler([](int ended) { throw ProcessEnded{ended}; });
    testing::internal::CaptureStdout();
    try {
        tickScriptTimers();
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }
    consoleFlush();
    const std::string out = testing::internal::GetCapturedStdout();
    setProcessEndHandler(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "f() not found!\n");
}

TEST_F(ScriptTimers, MissingParenthesesAreErrorTwelve) {
    // The calls lack the opening parenthesis, the closing one or both.
    for (const char* call : {"createtimer(0, 0, f;", "pausetimer 0, 1);", "deletetimer(0;", "getlasttimer(;",
                             "getcurrenttimer;"}) {
        ScriptRun run = runScript(std::string("int f() { } int main() { ") + call + " }");
        EXPECT_EQ(run.errorCode, ErrorWaitingParenthesis) << call;
    }
}

TEST_F(ScriptTimers, NumbersWrapAfterTheLargest) {
    timers.timerIds.next = INT32_MAX;
    // Called directly, the function returns the timer's own number, not the following one that the
    // built-in prints.
    EXPECT_EQ(createScriptTimer(false, 0, "f"), INT32_MAX);
    EXPECT_EQ(timers.timerIds.next, INT32_MIN);
    EXPECT_EQ(timers.timerIds.last, INT32_MAX);
}

}  // namespace
