// Saved numbers in the running game: kept across runs and levels in the
// user's data folder, never lost or mixed by a crash, and a damaged or an
// unwritable save file reported while the game goes on.
#include <sys/mount.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t saveFileSize = 1044;

// The one save file under the data folder, "" when there is none.
std::string saveFile(const Game& game) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(game.dataFolder(), error), end; !error && it != end; it.increment(error))
        if (it->path().filename() == "numbers.sav") return it->path().string();
    return "";
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Saves, NumbersOutliveTheRunAndTheLevelAndStayOutOfTheGameFolder) {
    Game game("int main() { print(loadnumber(7)); print(savenumber(7, 1234)); savenumber(255, -5);"
              " print(loadnumber(7)); gotolevel(2); }");
    game.writeFile("levels/level2/script.txt",
                   "int main() { print(\" level 2 reads \"); print(loadnumber(7)); exitgame(); }");
    GameRun first = game.start();
    EXPECT_EQ(first.waitExit(), 0);
    EXPECT_EQ(first.output(), "001234\n level 2 reads 1234");

    game.writeFile("levels/level1/script.txt",
                   "int main() { print(loadnumber(7)); print(\" \"); print(loadnumber(255)); print(\" \");"
                   " print(loadnumber(0)); exitgame(); }");
    GameRun second = game.start();
    EXPECT_EQ(second.waitExit(), 0);
    EXPECT_EQ(second.output(), "1234\n -5\n 0");

    const std::string file = saveFile(game);
    EXPECT_EQ(fs::path(file).parent_path().parent_path(), fs::path(game.dataFolder()) / "vok");
    EXPECT_EQ(fs::path(file).parent_path().filename().string().rfind("game-", 0), 0u) << file;
    for (const auto& entry : fs::recursive_directory_iterator(game.folder()))
        EXPECT_EQ(entry.path().string().find("numbers"), std::string::npos) << entry.path();
}

TEST(Saves, ADamagedOrNewerFileIsKeptAsideAndTheGameStartsEmpty) {
    Game game("int main() { savenumber(1, 77); exitgame(); }");
    ASSERT_EQ(game.start().waitExit(), 0);
    const std::string file = saveFile(game);
    const std::string good = readBytes(file);
    ASSERT_EQ(good.size(), saveFileSize);
    std::string flipped = good;
    flipped[20] ^= 0x10;
    std::string newer = good;
    newer[8] = 2;
    struct Case {
        const char* what;
        std::string bytes;
        const char* report;
    };
    const Case cases[] = {
        {"not a save file", "high score: 9000\n", "damaged"},
        {"cut short", good.substr(0, 600), "damaged"},
        {"one bit changed", flipped, "damaged"},
        {"empty", "", "damaged"},
        {"a later format", newer, "from a newer Vok"},
    };
    game.writeFile("levels/level1/script.txt",
                   "int main() { int v; v = loadnumber(1); print(\" slot 1 holds \"); print(v); savenumber(2, 5); exitgame(); }");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.bytes);
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 0);
        EXPECT_EQ(run.output(), "\nSaved numbers " + std::string(c.report) + ": " + file + ", kept as " + file +
                                    ".bad; every slot starts at 0\n slot 1 holds 0");
        EXPECT_EQ(readBytes(file + ".bad"), c.bytes);
        fs::remove(file + ".bad");
        // The save after the report wrote a good file again.
        EXPECT_EQ(readBytes(file).size(), saveFileSize);
    }
}

// A tmpfs of its own, mounted over the game's data folder for the test.
struct SmallDisk {
    std::string path;
    bool mounted = false;
    std::string whyNot;

    SmallDisk(const std::string& at, unsigned long flags) : path(at) {
        fs::create_directories(path);
        if (mount("tmpfs", path.c_str(), "tmpfs", flags, "size=64k,mode=755") == 0)
            mounted = true;
        else
            whyNot = std::string("cannot mount a tmpfs (") + std::strerror(errno) + "); it needs root";
    }
    ~SmallDisk() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
    }
};

TEST(Saves, ASaveThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    struct Case {
        const char* what;
        unsigned long flags;
        bool fill;
        const char* reason;
    };
    for (const Case& c : {Case{"read-only", MS_RDONLY, false, "Read-only file system"},
                          Case{"full", 0, true, "No space left on device"}}) {
        SCOPED_TRACE(c.what);
        Game game("int main() { print(savenumber(3, 11)); print(savenumber(3, 12)); print(\" goes on with \");"
                  " print(loadnumber(3)); exitgame(); }");
        SmallDisk disk(game.dataFolder(), c.flags);
        if (!disk.mounted) GTEST_SKIP() << disk.whyNot;
        if (c.fill) {
            std::ofstream filler(game.dataFolder() + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size())) {
            }
        }
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 0);
        const std::string output = run.output();
        const std::string report = "\nCant save numbers: " + game.dataFolder() + "/vok/";
        EXPECT_EQ(output.find(report), 0u) << output;
        const size_t reason = output.find(std::string(".   ") + c.reason + "-1-1\n goes on with 12");
        EXPECT_NE(reason, std::string::npos) << output;
        EXPECT_EQ(output.find(report, 1), std::string::npos) << output;
    }
}

// A game that saves in a tight loop, killed at random moments: slot 0 counts,
// and slot 1 follows it with three times the count, in a save of its own.
// After each kill the next run reads the file without a report and finds
// values that were saved, never one older than a value whose save had
// returned: in slot 0 the last count saved or the one in flight, in slot 1
// three times a count up to slot 0's.
class SavesKilled : public ::testing::TestWithParam<int> {};

TEST_P(SavesKilled, AtAnyMomentLeavesTheLastOrTheNewValuesWhole) {
    constexpr int kills = 50;  // in each of the four cases: 200 moments in all
    // getche() flushes the output, so every count printed had both its saves
    // return; the loop ends with the input, so that the script, run anywhere
    // else (the comparison of builds runs every script of the tests), ends.
    Game game("int main() { int v; v = loadnumber(0);"
              " print(\"from \"); print(v); print(\" \"); print(loadnumber(1)); getche();"
              " while (getche() != -1) { v = v + 1; savenumber(0, v); savenumber(1, v * 3); print(\" \"); print(v); } }");
    const std::string input(200000, '\n');
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 80);  // ms after the run's first line
    long count = 0;        // the highest count whose save in slot 0 had returned
    long tripled = 0;      // the same for slot 1
    int landedInLoop = 0;  // kills after at least one count of the run had been saved
    for (int kill = 0; kill <= kills; ++kill) {
        GameRun run = game.startWithoutDisplay(input);
        ASSERT_TRUE(run.waitForOutput("from "));
        long start = 0, slot1 = 0;
        ASSERT_EQ(std::sscanf(run.output().c_str(), "\nfrom %ld\n %ld", &start, &slot1), 2) << run.output();
        EXPECT_TRUE(start == count || start == count + 1) << "kill " << kill << ": " << start << " after " << count;
        EXPECT_TRUE(slot1 % 3 == 0 && slot1 >= tripled && slot1 <= 3 * start) << start << " " << slot1;
        count = start;
        tripled = slot1;
        if (kill == kills) {
            run.killAtOnce();
            std::printf("%d kills, %d in the saving loop, last count %ld\n", kills, landedInLoop, start);
            break;
        }
        sleepFor(moment(random) / 1000.0);
        run.killAtOnce();
        EXPECT_EQ(run.waitExit(), 128 + SIGKILL);
        // Every write of the output is one line, "\n" and a count.
        std::istringstream lines(run.output());
        std::string line;
        for (int n = 0; std::getline(lines, line); ++n)
            if (n >= 3) count = std::stol(line);
        if (count > start) {
            ++landedInLoop;
            tripled = 3 * count;
        }
        const std::string file = saveFile(game);
        if (!file.empty()) {
            EXPECT_EQ(fs::file_size(file), saveFileSize);
        }
    }
    EXPECT_GT(landedInLoop, kills / 2);
}

INSTANTIATE_TEST_SUITE_P(Saves, SavesKilled, ::testing::Range(0, 4));

}  // namespace
