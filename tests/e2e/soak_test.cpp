// A game left running: pictures, texts and units on screen, timers firing on
// every tick and texts made and deleted all the time. Its resident memory stays
// flat after the first seconds, and its script ticks keep pace with the clock.
//
// 20 seconds by default; VOK_SOAK_SECONDS=300 makes it a long soak.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

namespace {

constexpr double defaultSoakSeconds = 20;
constexpr double warmUpSeconds = 5;    // caches, pools and quarantines fill in these
constexpr long growthBoundKb = 4096;   // what resident memory may grow by after the warm-up
constexpr double leastTickPace = 0.95;  // script ticks per millisecond passed

double soakSeconds() {
    const char* setting = std::getenv("VOK_SOAK_SECONDS");
    return setting ? std::atof(setting) : defaultSoakSeconds;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The tick count of the last complete "\nt<count>." report in the output.
long lastReportedTicks(const std::string& output) {
    size_t end = output.rfind('.');
    size_t start = end == std::string::npos ? end : output.rfind("\nt", end);
    if (start == std::string::npos) return -1;
    return std::atol(output.c_str() + start + 2);
}

// Every tick counts; every 10 ticks a text is replaced by a new one and a
// picture, a text and a unit move; every 100 ticks the count is reported.
const char* soakScript =
    "int ticks, step;\n"
    "int count() { ticks = ticks + 1; }\n"
    "int churn() {\n"
    "  step = (step + 1) % 200;\n"
    "  deletetext(getlastgametext());\n"
    "  createtext(\"Soak \xE2\x96\x88\", 300 + step, 20, 120, 30);\n"
    "  moveimage(1, step, 200); movegametext(0, 20, 100 + step); moveunit(1, 400, 100 + step);\n"
    "}\n"
    "int report() { print(\"t\"); print(ticks); print(\".\"); }\n"
    "int main() {\n"
    "  loadimage(\"back.bmp\"); changesizeimage(0, 640, 480); showimage(0, 1);\n"
    "  loadimage(\"tile.bmp\"); showimage(1, 1);\n"
    "  createtext(\"Vok soak\", 20, 100, 200, 40);\n"
    "  createtext(\"Soak\", 300, 20, 120, 30);\n"
    "  createunit(0, 100, 300); createunit(0, 400, 100); createunit(0, 500, 400);\n"
    "  createtimer(0, 0, count);\n"
    "  createtimer(0, 100, churn);\n"
    "  createtimer(0, 1000, report);\n"
    "}\n";

}  // namespace

TEST(Soak, MemoryStaysFlatAndTicksKeepPace) {
    const double seconds = soakSeconds();
    Game game(soakScript);
    game.writeBmp("levels/level1/back.bmp", 64, 48, Rgb{90, 160, 90});
    game.writeBmp("levels/level1/tile.bmp", 40, 40, Rgb{160, 90, 60});
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput("\nt"));
    const auto start = std::chrono::steady_clock::now();
    const long startTicks = lastReportedTicks(run.output());

    const long startKb = run.residentKb();
    long warmKb = 0, highestKb = 0, lastKb = 0;
    while (secondsSince(start) < seconds && run.running()) {
        sleepFor(0.5);
        lastKb = run.residentKb();
        if (secondsSince(start) < warmUpSeconds) continue;
        if (!warmKb) warmKb = lastKb;
        highestKb = std::max(highestKb, lastKb);
    }
    const double passed = secondsSince(start);
    const long ticks = lastReportedTicks(run.output()) - startTicks;
    ASSERT_TRUE(run.running()) << run.output();
    std::printf("soak: %.0f s; resident %ld kB at the start, %ld kB after the warm-up, highest %ld kB after it, "
                "%ld kB at the end; %ld script ticks in %.0f ms\n",
                passed, startKb, warmKb, highestKb, lastKb, ticks, passed * 1000);

    EXPECT_LE(highestKb - warmKb, growthBoundKb);
    // A report is up to 100 ticks old when it is read.
    EXPECT_GE(ticks + 200, static_cast<long>(passed * 1000 * leastTickPace));
    EXPECT_LE(ticks, static_cast<long>(passed * 1000) + 200);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}
