#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/dev_watch.h"

namespace fs = std::filesystem;

namespace {

struct WatchedGame : testing::Test {
    std::string folder;
    GameWatch watch;

    void SetUp() override {
        folder = (fs::temp_directory_path() / ("vok-watch-" + std::to_string(getpid()))).string();
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directory(folder));
        for (const char* path : {"levels/level1/img/peon.bmp", "levels/level1/script.txt", "SysPics/select.bmp",
                                 "arial.ttf"})
            write(path);
        ASSERT_TRUE(startWatching(watch, folder));
    }
    void TearDown() override {
        stopWatching(watch);
        fs::remove_all(folder);
    }
    void write(const std::string& path, const std::string& bytes = "bytes") {
        fs::create_directories((fs::path(folder) / path).parent_path());
        std::ofstream(fs::path(folder) / path, std::ios::binary) << bytes;
    }
    void renameOver(const std::string& from, const std::string& to) {
        fs::rename(fs::path(folder) / from, fs::path(folder) / to);
    }
};

}  // namespace

// Every way a level file changes is seen once; what is no part of the level
// is not. Events are queued by the time the writing call returns, so no wait
// is needed between a change and the question.
TEST_F(WatchedGame, SeesEveryChangeOfTheLevelAndNothingElse) {
    struct Case {
        const char* what;
        void (*change)(WatchedGame&);
        bool seen;
    };
    // Order matters, since the cases share one folder: the one that changes img/new/tree.bmp needs
    // the folder made by the case before it.
    const Case cases[] = {
        {"script written in place", [](WatchedGame& g) { g.write("levels/level1/script.txt", "int main() { }"); }, true},
        {"script saved by rename", [](WatchedGame& g) {
             g.write("levels/level1/script.txt.new");
             g.renameOver("levels/level1/script.txt.new", "levels/level1/script.txt");
         }, true},
        {"picture removed", [](WatchedGame& g) { fs::remove(fs::path(g.folder) / "levels/level1/img/peon.bmp"); }, true},
        {"picture in a new folder", [](WatchedGame& g) { g.write("levels/level1/img/new/tree.bmp"); }, true},
        {"picture in that folder changed", [](WatchedGame& g) { g.write("levels/level1/img/new/tree.bmp", "x"); }, true},
        {"selection frame", [](WatchedGame& g) { g.write("SysPics/select.bmp", "x"); }, true},
        {"font saved by rename", [](WatchedGame& g) {
             g.write("font.tmp");
             g.renameOver("font.tmp", "arial.ttf");
         }, true},
        {"another file at the top", [](WatchedGame& g) { g.write("notes.txt"); }, false},
        {"another file beside the frame", [](WatchedGame& g) { g.write("SysPics/other.bmp"); }, false},
        {"editor scratch files", [](WatchedGame& g) {
             g.write("levels/level1/.script.txt.swp");
             g.write("levels/level1/script.txt~");
             g.write("levels/level1/#script.txt#");
             g.write("levels/level1/4913");
         }, false},
        {"nothing", [](WatchedGame&) {}, false},
    };
    for (const Case& c : cases) {
        c.change(*this);
        EXPECT_EQ(levelFilesChanged(watch), c.seen) << c.what;
        EXPECT_FALSE(levelFilesChanged(watch)) << c.what << ": seen twice";
    }
}

// The level folder made anew (a checkout, an unpacked copy) is watched again.
TEST_F(WatchedGame, WatchesALevelFolderMadeAnew) {
    fs::remove_all(fs::path(folder) / "levels");
    EXPECT_TRUE(levelFilesChanged(watch));
    write("levels/level1/script.txt");
    EXPECT_TRUE(levelFilesChanged(watch));
    // This second write shows that the remade folder is itself watched; the answer before it could
    // come from the folder's appearance alone.
    write("levels/level1/script.txt", "again");
    EXPECT_TRUE(levelFilesChanged(watch));
}
