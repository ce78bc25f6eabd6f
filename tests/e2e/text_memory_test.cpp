// Texts hold bounded memory however large and many they are: past a budget
// their renderings are made for each frame and let go, as every text's once was.
#include <string>

#include "harness.h"

namespace {

// Whether any pixel of the rectangle is not white.
bool drawnIn(const Screenshot& frame, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(frame.pixel(x, y) == white)) return true;
    return false;
}

}  // namespace

// Each of these 40 renderings takes some 60 MB; kept all at once they took 2.5 GB.
TEST(TextMemory, LargeTextsPastTheBudgetPlayInBoundedMemory) {
    constexpr long boundKb = 800 * 1024;
    std::string script = "int main() { changeallfont(\"arial.ttf\", 480);\n";
    for (int text = 0; text < 40; ++text)
        script += "  createtext(\"" + std::string(29, 'W') + static_cast<char>('A' + text) + "\", 0, 0, 300, 14);\n";
    Game game(script + "  print(\"ready\"); }");
    GameRun run = game.start();
    ASSERT_TRUE(run.waitForOutput("ready"));
    bool drawn = false;
    for (int look = 0; look < 100 && !drawn; ++look) {
        drawn = drawnIn(run.screenshot(), 300, 14);
        if (!drawn) sleepFor(0.1);
    }
    EXPECT_TRUE(drawn);
    sleepFor(1);
    EXPECT_LE(run.peakResidentKb(), boundKb);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}
