// How long a save takes to show: `vok-dev run` plays a level whose script
// shows one picture over the whole window; the script is saved again and
// again, alternating between two pictures of different colours, and each time
// the window is read back until the new colour shows. The time from the save
// (the rename onto the script, or the write in place) to that frame is
// printed per way of saving: the fastest, the median and the slowest.
//
//   vok_reload_latency [SAVES]   (default 20 saves of each way)
//
// Runs the real vok-dev under Xvfb through the end-to-end harness.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

namespace {

int savesPerWay = 20;

constexpr Rgb red{220, 30, 30};
constexpr Rgb green{30, 200, 30};

std::string scriptShowing(const char* picture) {
    return std::string("int main() {\n    int p;\n    p = loadimage(\"img/") + picture +
           "\");\n    changesizeimage(p, 640, 480);\n    showimage(p, 1);\n}\n";
}

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Saves, then reads the window back until it shows `color`; the milliseconds
// in between, or -1 when it never did.
double timeSave(Game& game, GameRun& run, const std::string& script, Rgb color, bool byRename) {
    const double start = secondsNow();
    if (byRename)
        game.saveByRename("levels/level1/script.txt", script);
    else
        game.writeFile("levels/level1/script.txt", script);
    while (secondsNow() - start < defaultTimeout) {
        const Screenshot shot = run.screenshot();
        if (shot.pixels.empty()) return -1;
        if (isColor(shot.pixel(320, 240), color)) return (secondsNow() - start) * 1000;
    }
    return -1;
}

void report(const char* way, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-18s %3zu saves: fastest %6.1f ms, median %6.1f ms, slowest %6.1f ms\n", way, times.size(),
                times.front(), times[times.size() / 2], times.back());
}

}  // namespace

TEST(ReloadLatency, SaveToNewFrame) {
    Game game(scriptShowing("red.bmp"));
    game.writeBmp("levels/level1/img/red.bmp", 8, 8, red);
    game.writeBmp("levels/level1/img/green.bmp", 8, 8, green);
    GameRun run = game.startDev({"run"});
    ASSERT_TRUE(run.waitForColor(320, 240, red));
    for (bool byRename : {true, false}) {
        std::vector<double> times;
        for (int i = 0; i < savesPerWay; ++i) {
            const bool toGreen = i % 2 == 0;
            const double ms = timeSave(game, run, scriptShowing(toGreen ? "green.bmp" : "red.bmp"),
                                       toGreen ? green : red, byRename);
            ASSERT_GE(ms, 0) << "the save never showed";
            times.push_back(ms);
        }
        // The last save left the red picture, where the next way starts.
        report(byRename ? "saved by rename" : "written in place", times);
    }
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) savesPerWay = std::max(2, std::atoi(argv[1]) / 2 * 2);
    return RUN_ALL_TESTS();
}
