// Script timers in the running game: what their functions print, in which
// order, relative to a timer that fires on every tick.
#include <string>

#include "harness.h"

namespace {

// "\n<label><tick>" for every firing tick from `first` up to `last`, `step` apart.
std::string firings(const std::string& label, int first, int last, int step) {
    std::string text;
    for (int tick = first; tick <= last; tick += step) text += "\n" + label + std::to_string(tick);
    return text;
}

TEST(Timers, IntervalsOneShotsAndExitFromATimer) {
    // tick fires on every tick and so counts them; ten fires every tenth tick
    // from the 11th on, once only at the 101st.
    Game game(
        "int ticks;"
        "int tick() { ticks = ticks + 1; if (ticks == 250) { exitgame(); print(\"after\"); } }"
        "int ten() { print(\"b\"); print(ticks); }"
        "int once() { print(\"c\"); print(ticks); }"
        "int main() { print(createtimer(0, 0, tick)); print(createtimer(0, 100, ten));"
        " print(createtimer(1, 1000, once)); print(getlasttimer()); }");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "1232" + firings("b", 11, 101, 10) + "\nc101" + firings("b", 111, 241, 10));
}

TEST(Timers, PauseKeepsTheCountAndATimerMayDeleteItself) {
    // every2 fires at ticks 3, 5, 7...; paused at tick 5 with its count at 20, it
    // fires again at once when resumed at tick 20. self deletes itself at its
    // first firing. The missing ids 77 and 90 each draw a number.
    Game game(
        "int ticks;"
        "int tick() { ticks = ticks + 1;"
        " if (ticks == 5) { pausetimer(1, 1); } if (ticks == 20) { pausetimer(1, 0); }"
        " if (ticks == 40) { exitgame(); } }"
        "int every2() { print(\"s\"); print(ticks); }"
        "int self() { print(\"d\"); print(getcurrenttimer()); deletetimer(getcurrenttimer()); }"
        "int main() { createtimer(0, 0, tick); createtimer(0, 20, every2); createtimer(0, 0, self);"
        " deletetimer(77); print(getlasttimer()); pausetimer(90, 1); print(getlasttimer()); }");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.output(), "34\nd2\ns3" + firings("s", 20, 38, 2));
}

TEST(Timers, AFunctionThatIsNotThereEndsTheGame) {
    struct Case { const char* main; const char* output; };
    for (Case c : {Case{"createtimer(0, 0, nothere);", "nothere() not found!\n"},
                   {"createtimer(0, 0, \"Tick\");", "Tick() not found!\n"},
                   {"pausetimer(5, 0);", "() not found!\n"}}) {
        Game game(std::string("int tick() { } int main() { ") + c.main + " }");
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 1) << c.main;
        EXPECT_EQ(run.output(), c.output) << c.main;
    }
}

// A timer whose function takes longer than the 1 ms between ticks: ticks come
// due faster than they run, yet frames are still drawn and a quit still ends
// the game.
TEST(Timers, ATimerSlowerThanTheTickStillLetsTheGameDrawAndQuit) {
    const Rgb red{255, 0, 0};
    Game game(
        "int n;"
        "int busy() { int i; i = 0; while (i < 20000) { i = i + 1; } n = n + 1;"
        " if (n == 20) { showimage(0, 1); } }"
        "int main() { loadimage(\"red.bmp\"); changesizeimage(0, 640, 480); createtimer(0, 0, busy); }");
    game.writeBmp("levels/level1/red.bmp", 8, 8, red);
    GameRun run = game.start();
    EXPECT_TRUE(run.waitForColor(320, 240, red));
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

}  // namespace
