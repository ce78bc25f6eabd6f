// The Windows build draws what the native build draws: the demo, seeded so
// that both runs place its peons alike, in the same pixels but for the
// software renderers' small differences.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

std::string seededDemoScript() {
    std::ifstream file(std::string(VOK_SOURCE_DIR) + "/game/levels/level1/script.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string script = text.str();
    const std::string start = "int main() {";
    script.replace(script.find(start), start.size(), start + " setrandomseed(1);");
    return script;
}

// The demo's pictures and sound beside the seeded script.
void addDemoFiles(Game& game) {
    fs::copy(fs::path(VOK_SOURCE_DIR) / "game", game.folder(),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
}

Screenshot firstFrame(GameRun run) {
    run.waitForTitle("Vok - The meadow", 30);
    sleepFor(1.0);
    Screenshot frame = run.screenshot();
    run.interrupt();
    run.waitExit(30);
    return frame;
}

}  // namespace

TEST(WindowsBuild, TheDemosFirstFrameIsTheNativeOne) {
    Game windowsGame(seededDemoScript()), nativeGame(seededDemoScript());
    addDemoFiles(windowsGame);
    addDemoFiles(nativeGame);
    const Screenshot windows = firstFrame(windowsGame.start());
    const Screenshot native = firstFrame(nativeGame.startCommand({VOK_NATIVE_BINARY}));
    ASSERT_EQ(windows.width, native.width);
    ASSERT_EQ(windows.height, native.height);
    int differing = 0;
    for (size_t i = 0; i < native.pixels.size(); ++i) {
        const Rgb a = windows.pixels[i], b = native.pixels[i];
        if (std::abs(a.r - b.r) > defaultColorTolerance || std::abs(a.g - b.g) > defaultColorTolerance ||
            std::abs(a.b - b.b) > defaultColorTolerance)
            ++differing;
    }
    // The clock's digits may have moved on by one between the two runs.
    EXPECT_LT(differing, static_cast<int>(native.pixels.size() / 200)) << differing << " pixels differ";
    if (differing) {
        windows.save(windowsGame.folder() + "/../windows.ppm");
        native.save(windowsGame.folder() + "/../native.ppm");
    }
}
