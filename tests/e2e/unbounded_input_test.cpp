// Input without an end or a bound: a script file that is a device, a pipe or
// larger than any script, and a console line that never ends. Each fails with
// the messages of a load that fails, or is read in flat memory.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "harness.h"

namespace {

constexpr char scriptFile[] = "levels/level1/script.txt";
constexpr off_t largestScript = off_t{64} << 20;  // bytes; a larger script is refused
constexpr long growthBoundKb = 16384;

enum class Kind { LinkToZeros, Fifo, SparseFile };

// Puts a script file of that kind in place of the game's script.
void replaceScript(Game& game, Kind kind, off_t size) {
    const std::string path = game.folder() + "/" + scriptFile;
    game.removeFile(scriptFile);
    switch (kind) {
        case Kind::LinkToZeros: std::filesystem::create_symlink("/dev/zero", path); break;
        case Kind::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        case Kind::SparseFile:
            game.writeFile(scriptFile, "");
            ASSERT_EQ(truncate(path.c_str(), size), 0);
            break;
    }
}

}  // namespace

// A script of NUL bytes is an empty text: it loads, and has no main().
TEST(UnboundedInput, OnlyARegularFileOfBoundedSizeIsLoaded) {
    const std::string notOpened = "Cant open file: levels/level1//script.txt\nFailed to load script.txt";
    struct Case { const char* name; Kind kind; off_t size; std::string output; };
    const Case cases[] = {
        {"a link to /dev/zero", Kind::LinkToZeros, 0, notOpened},
        {"a FIFO that nobody writes", Kind::Fifo, 0, notOpened},
        {"a file of the largest size", Kind::SparseFile, largestScript, "main() not found!\n"},
        {"a file one byte larger", Kind::SparseFile, largestScript + 1,
         "Cant use memory!\n\nFailed to load script.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game("");
        replaceScript(game, c.kind, c.size);
        GameRun run = game.start();
        EXPECT_EQ(run.waitExit(), 1);
        EXPECT_EQ(run.output(), c.output);
    }
}

// getnum reads the whole line, however long, and keeps only what its number
// needs: digits far along a line still count, and a number too large for 64
// bits is the largest one, whose low 32 bits are -1.
TEST(UnboundedInput, GetnumReadsLinesOfAnyLengthInFlatMemory) {
    const size_t length = size_t{32} << 20;
    Game game("int main() { print(getnum()); print(getnum()); print(getnum()); print(\"ready\"); }");
    GameRun run = game.startInteractive();
    run.window();
    const long startKb = run.peakResidentKb();
    run.sendInput("42" + std::string(length, 'x') + "\n");
    run.sendInput(" +" + std::string(length, '0') + "15\n");
    run.sendInput(std::string(length, '9') + "\n");
    ASSERT_TRUE(run.waitForOutput("4215-1\nready"));
    EXPECT_LE(run.peakResidentKb() - startKb, growthBoundKb);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}
