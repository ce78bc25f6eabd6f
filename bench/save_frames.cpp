// Frame times of a game that saves every frame: vok plays a level whose frame
// function prints getframetime() for every frame, once saving nothing, once
// saving the same number every frame, and once saving a new number every
// frame (each a durable write: a new file, flushed, renamed, the folder
// flushed). The frame times are printed per way of saving: the median, the
// 99th percentile, the slowest, and the frames that took more than two
// periods of 60 Hz (a frame shown late). Then the time of one save, as 200
// saves of new numbers in a row take it.
//
//   vok_save_frames [FRAMES]   (default 600 frames of each way)
//
// Runs the real vok under Xvfb through the end-to-end harness; the saves go
// to the data folder of the harness's game, in the system's temporary folder.
//
// On the development machine (31 December 2026, seven other sessions building
// on it, the saves on its ext4 disk), 600 frames each: the median frame 17 ms
// in all three ways; the 99th percentile 26, 28 and 33 ms, the slowest 40, 37
// and 100 ms, and 1, 2 and 5 frames over 33 ms for nothing, the same number
// and a new number saved; one save 7.9 ms, nearly all of it the two flushes.
// A save fits in a frame at 60 Hz, which the pacing shortens by as much; what
// a flush cannot hide is the disk's own slow moments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

int framesPerWay = 600;

std::string frameScript(const char* save) {
    return "int frames;\n"
           "int frame() {\n"
           "    frames = frames + 1;\n"
           "    " + std::string(save) + "\n"
           "    print(\" \");\n"
           "    print(getframetime());\n"
           "    if (frames > " + std::to_string(framesPerWay) + ") {\n"
           "        exitgame();\n"
           "    }\n"
           "}\n"
           "int main() {\n"
           "    setframefunc(frame);\n"
           "}\n";
}

std::vector<int> frameTimes(const std::string& output) {
    std::vector<int> times;
    std::istringstream lines(output);
    std::string line;
    // The first frame is timed from the start of the loop, not from a frame.
    for (bool first = true; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (!first) times.push_back(std::atoi(line.c_str()));
        first = false;
    }
    return times;
}

void report(const char* way, std::vector<int> times) {
    std::sort(times.begin(), times.end());
    const long late = std::count_if(times.begin(), times.end(), [](int t) { return t > 33; });
    std::printf("%-26s %4zu frames: median %3d ms, 99th percentile %3d ms, slowest %3d ms, over 33 ms %ld\n", way,
                times.size(), times[times.size() / 2], times[times.size() * 99 / 100], times.back(), late);
}

}  // namespace

TEST(SaveFrames, FrameTimesWhileSavingEveryFrame) {
    struct Way {
        const char* name;
        const char* save;
    };
    for (const Way& way : {Way{"saving nothing", ""}, Way{"saving the same number", "savenumber(0, 7);"},
                           Way{"saving a new number", "savenumber(0, frames);"}}) {
        Game game(frameScript(way.save));
        GameRun run = game.start();
        ASSERT_EQ(run.waitExit(framesPerWay / 10.0 + 30), 0);
        const std::vector<int> times = frameTimes(run.output());
        ASSERT_GE(times.size(), static_cast<size_t>(framesPerWay)) << run.output();
        report(way.name, times);
    }
}

TEST(SaveFrames, OneSave) {
    Game game("int main() { int i, start; start = gettime(); i = 0;"
              " while (i < 200) { i = i + 1; savenumber(0, i); } print(gettime() - start); exitgame(); }");
    GameRun run = game.start();
    ASSERT_EQ(run.waitExit(60), 0);
    std::printf("200 saves of new numbers: %s ms, %.2f ms a save\n", run.output().c_str(),
                std::atoi(run.output().c_str()) / 200.0);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) framesPerWay = std::max(10, std::atoi(argv[1]));
    return RUN_ALL_TESTS();
}
