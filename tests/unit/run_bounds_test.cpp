// What one run holds is bounded: past its bound a creation made in an endless
// loop creates nothing more, and what it would have made reads as an id or an
// index that names nothing. Below the bounds everything behaves as ever.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/run_reset.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"
#include "timers/timers.h"
#include "script_run.h"

namespace {

struct RunBounds : testing::Test {
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }
};

// main() runs `body` `times` times over, then `after`; the loop counter is i.
std::string looping(size_t times, const std::string& body, const std::string& after = "") {
    return "int i; int main() { i = 0; while (i < " + std::to_string(times) + ") { " + body + " i = i + 1; } " +
           after + " }";
}

TEST_F(RunBounds, UnitsPastTheBoundAreNotFiledAndReadAsIdsThatNameNone) {
    // The last place is taken by a default unit that an unknown id filed.
    startScript(looping(maxUnits - 1, "createunit(0, 1, 1);", "moveunit(100000, 5, 6);"));
    ASSERT_EQ(scene.units.size(), maxUnits);
    ScriptRun run = runScript(
        "int main() { print(createunit(0, 7, 8)); print(getlastcreatedunit()); print(getunitx(65535));"
        " moveunit(200000, 3, 4); print(getunitx(200000)); print(isunitmoving(200000));"
        " moveunit(100000, 9, 9); print(getunity(100000)); }");
    EXPECT_EQ(run.output, "65535655350009");
    EXPECT_EQ(scene.units.size(), maxUnits);

    // A freed place is taken again, and the numbering went on meanwhile.
    startScript("int main() { deleteunit(3); createunit(0, 1, 2); }");
    EXPECT_EQ(scene.units.size(), maxUnits);
    EXPECT_EQ(scene.units.at(65536).bounds.y, 2);
}

TEST_F(RunBounds, TextsPastTheBoundAreNotFiledAndReadAsIdsThatNameNone) {
    startScript(looping(maxGameTexts - 1, "createtext(\"t\", 1, 1, 1, 1);", "getgametextx(100000);"));
    ASSERT_EQ(scene.gameTexts.size(), maxGameTexts);
    ScriptRun run = runScript(
        "int main() { print(createtext(\"past\", 7, 8, 9, 9)); print(getgametextx(65536));"
        " movegametext(200000, 3, 4); print(getgametextx(200000)); deletetext(300000);"
        " print(getlastgametext()); print(getgametextx(1)); }");
    EXPECT_EQ(run.output, "655360065536" "1");
    EXPECT_EQ(scene.gameTexts.size(), maxGameTexts);
    EXPECT_EQ(scene.gameTexts.count(65536), 0u);
}

TEST_F(RunBounds, PicturesPastTheBoundDoNotLoadAndTakeNoIndex) {
    startScript(looping(maxScriptPictures, "loadimage(\"none.bmp\");"));
    ASSERT_EQ(scene.scriptPictures.size(), maxScriptPictures);
    ScriptRun run = runScript("int main() { print(loadimage(\"none.bmp\")); print(getimagex(-1)); }");
    EXPECT_EQ(run.output,
              "\n1Unable to load image levels/level1/none.bmp! SDL Error: Too many pictures loaded"
              "\nCant load image: levels/level1/none.bmp.   Too many pictures loaded-10");
    EXPECT_EQ(scene.scriptPictures.size(), maxScriptPictures);
}

// Pictures loaded on a software renderer from an image file that a test writes.
struct PictureBytes : RunBounds {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    const std::string path = testing::TempDir() + "vok_bounds_" + std::to_string(getpid()) + ".bmp";
    void SetUp() override {
        RunBounds::SetUp();
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        setSceneRenderer(renderer);
    }
    void TearDown() override {
        setSceneRenderer(nullptr);
        RunBounds::TearDown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        std::remove(path.c_str());
    }
    void writeImage(int width, int height, Uint32 format) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format);
        ASSERT_EQ(SDL_SaveBMP(image, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
    }
};

// The pixels of the pictures held at once stay within the byte limit; a picture
// past it fails as one that does not load, and a deleted one gives its bytes back.
TEST_F(PictureBytes, PicturePixelsStayWithinTheByteLimit) {
    writeImage(40, 30, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(addScriptPicture(path), 0);
    ASSERT_NE(scene.scriptPictures[0].texture, nullptr);
    const uint64_t size = scene.pictureBytes;
    EXPECT_EQ(size, 40u * 30u * 4u);
    scene.pictureByteLimit = size * 2 + size / 2;
    std::string printed = printedBy([&] {
        EXPECT_EQ(addScriptPicture(path), 1);
        EXPECT_EQ(addScriptPicture(path), 2);
    });
    EXPECT_NE(scene.scriptPictures[1].texture, nullptr);
    EXPECT_EQ(scene.scriptPictures[2].texture, nullptr);
    EXPECT_EQ(printed, "\n1Unable to load image " + path + "! SDL Error: Out of memory\nCant load image: " + path +
                           ".   Out of memory");
    EXPECT_EQ(scene.pictureBytes, size * 2);

    deleteScriptPicture(0);
    EXPECT_EQ(scene.pictureBytes, size);
    EXPECT_EQ(addScriptPicture(path), 3);
    EXPECT_NE(scene.scriptPictures[3].texture, nullptr);
    EXPECT_EQ(scene.pictureBytes, size * 2);

    resetRun();
    EXPECT_EQ(scene.pictureBytes, 0u);
    EXPECT_EQ(scene.pictureByteLimit, maxPictureBytes);
}

// A picture counts what its texture holds, 4 bytes a pixel, whatever its file
// takes: a palette picture as much as one of 24 or 32 bits.
TEST_F(PictureBytes, PicturesCountFourBytesAPixel) {
    for (Uint32 format : {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        writeImage(37, 21, format);
        const uint64_t before = scene.pictureBytes;
        ASSERT_NE(scene.scriptPictures[addScriptPicture(path)].texture, nullptr);
        EXPECT_EQ(scene.pictureBytes - before, 37u * 21u * 4u);
    }
}

TEST_F(RunBounds, TimersPastTheBoundAreNotCreated) {
    startScript("int f() { }" + looping(maxScriptTimers - 1, "createtimer(0, 100, f);", "pausetimer(100000, 1);"));
    ASSERT_EQ(timers.scriptTimers.size(), maxScriptTimers);
    ScriptRun run = runScript(
        "int f() { } int main() { print(createtimer(1, 0, f)); print(getlasttimer()); pausetimer(200000, 0); }");
    // createtimer gives the next number, as it always does.
    EXPECT_EQ(run.output, "6553765536");
    EXPECT_EQ(timers.scriptTimers.size(), maxScriptTimers);
    EXPECT_EQ(timers.scriptTimers.count(65536), 0u);
    EXPECT_EQ(timers.scriptTimers.count(200000), 0u);
}

TEST_F(RunBounds, AKeyHoldsABoundedNumberOfBindings) {
    // Alternating names make a run each; the same name again only counts.
    startScript("int a() { } int b() { }" +
                looping(maxBindingRuns / 2, "addexectfunckey(0, 4, a); addexectfunckey(0, 4, b);",
                        "addexectfunckey(0, 4, a); addexectfunckey(0, 4, b); addexectfunckey(0, 4, b);"
                        " addexectfunckey(0, 5, a);"));
    const FuncKey& list = timers.funcKeys.at(4);
    ASSERT_EQ(list.size(), maxBindingRuns);
    EXPECT_EQ(list.back().name, "b");
    EXPECT_EQ(list.back().count, 3u);
    EXPECT_EQ(timers.funcKeys.at(5).size(), 1u);
}

}  // namespace
