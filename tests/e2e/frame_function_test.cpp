// The frame function in the running game: once for every frame, with the
// milliseconds since the frame before.
#include <cstdio>
#include <string>

#include "harness.h"

namespace {

// Over 60 frames the frame times add up to the time the clock counted from
// the first to the last (each reading of the clock may have moved on by a
// millisecond since the frame was timed), and the function, unset, runs no
// more.
TEST(FrameFunction, RunsOncePerFrameAndItsFrameTimesAddUpToTheClock) {
    Game game("int frames, total, first;"
              "int frame() {"
              "    if (frames == 0) { first = gettime(); } else { total = total + getframetime(); }"
              "    frames = frames + 1;"
              "    if (frames == 61) {"
              "        print(total); print(\" \"); print(gettime() - first);"
              "        setframefunc(\"\"); createtimer(1, 300, report);"
              "    }"
              "}"
              "int report() { print(\" \"); print(frames); exitgame(); }"
              "int main() { setframefunc(frame); }");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 0);
    long total = 0, elapsed = 0, frames = 0;
    ASSERT_EQ(std::sscanf(run.output().c_str(), "%ld\n %ld\n %ld", &total, &elapsed, &frames), 3) << run.output();
    EXPECT_LE(total, elapsed + 2);
    EXPECT_GE(total, elapsed - 2);
    EXPECT_GT(total, 0);
    EXPECT_EQ(frames, 61);
}

TEST(FrameFunction, AMissingFunctionEndsTheGameAsAMissingTimerFunctionDoes) {
    Game game("int main() { setframefunc(nosuch); print(\"set\"); }");
    GameRun run = game.start();
    EXPECT_EQ(run.waitExit(), 1);
    EXPECT_EQ(run.output(), "\nsetnosuch() not found!\n");
}

}  // namespace
