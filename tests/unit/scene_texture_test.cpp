// Kept and shared textures draw every pixel as textures made anew for every
// frame and every picture would, and stay within their bounds.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/run_reset.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/text.h"
#include "scene/texture.h"
#include "scene/unit.h"
#include "script_run.h"

namespace {

constexpr char freeFont[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr int frameWidth = 320;
constexpr int frameHeight = 240;

// A scene drawn into memory by SDL's software renderer.
struct SceneTextures : testing::Test {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        resetRun();
        target = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        setSceneRenderer(renderer);
        startScript(std::string("int main() { changeallfont(\"") + freeFont +
                    "\", 12); changeallcolorfont(100, 100, 100); }");
    }
    void TearDown() override {
        resetRun();
        setSceneRenderer(nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    std::vector<uint32_t> frame() {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        drawScriptPictures();
        drawGameTexts();
        drawUnits();
        std::vector<uint32_t> pixels(frameWidth * frameHeight);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), frameWidth * 4), 0);
        return pixels;
    }

    // What the frame would be with every text rendered anew for it.
    std::vector<uint32_t> frameRenderedAnew() {
        for (auto& [id, text] : scene.gameTexts) releaseTextTexture(text.rendering);
        return frame();
    }
};

// The bytes of the rendering that the text holds.
uint64_t renderingBytes(int32_t id) { return scene.textures.texts.at(scene.gameTexts.at(id).rendering.look).bytes; }

std::string temporaryPath(const std::string& name) {
    return testing::TempDir() + "vok_textures_" + std::to_string(getpid()) + "_" + name;
}

// A BMP of w × h in one colour.
void writePicture(const std::string& path, int w, int h, uint32_t argb) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(image, nullptr, argb);
    ASSERT_EQ(SDL_SaveBMP(image, path.c_str()), 0);
    SDL_FreeSurface(image);
}

TEST_F(SceneTextures, KeptTextsDrawAsTextsRenderedAnewThroughEveryChange) {
    startScript(
        "int main() { createtext(\"Score 1234\", 5, 5, 80, 16); createtext(\"second\", 5, 30, 60, 16);"
        " createtext(\"third\", 5, 60, 160, 50); createtext(\"0\", 200, 10, 40, 40); }");
    const std::string font = std::string("\"") + freeFont + "\"";
    const std::vector<std::string> steps = {
        "changetext(0, \"changed\");",
        "changetextnumber(3, 42);",
        "changeallcolorfont(200, 30, 40);",
        "changeallfont(" + font + ", 30);",
        "movegametext(1, 100, 100); setgametextwh(2, 300, 90);",
        "hidetext(1, 1);",
        "hidetext(1, 0); changetext(2, \"Score 1234\");",
        "changetext(0, \"\");",
        "changetext(0, \"back\"); changeallcolorfont(300, -1, 0);",
        "changeallfont(\"missing.ttf\", 20);",
        "deletetext(2); createtext(\"new\", 10, 150, 100, 30);",
        // A font closed and another opened at once may take the old one's memory.
        "changeallfont(" + font + ", 12);",
        "changeallfont(" + font + ", 20);",
        "changeallfont(" + font + ", 12);",
    };
    for (const std::string& step : steps) {
        startScript("int main() { " + step + " }");
        const std::vector<uint32_t> kept = frame();
        EXPECT_EQ(kept, frame()) << "drawn again after " << step;
        EXPECT_EQ(kept, frameRenderedAnew()) << "after " << step;
    }
}

TEST_F(SceneTextures, ATextKeepsItsTextureWhileNothingItIsRenderedFromChanges) {
    startScript("int main() { createtext(\"kept\", 5, 5, 80, 16); }");
    frame();
    SDL_Texture* first = scene.gameTexts.at(0).rendering.texture;
    ASSERT_NE(first, nullptr);
    startScript("int main() { changetext(0, \"kept\"); movegametext(0, 50, 60); setgametextwh(0, 9, 9);"
                " hidetext(0, 1); }");
    frame();
    startScript("int main() { hidetext(0, 0); changeallcolorfont(100, 100, 100); }");
    frame();
    EXPECT_EQ(scene.gameTexts.at(0).rendering.texture, first);
    EXPECT_EQ(scene.textures.textBytes, renderingBytes(0));

    startScript("int main() { deletetext(0); }");
    EXPECT_EQ(scene.textures.textBytes, 0u);
}

TEST_F(SceneTextures, TextsPastTheBudgetAreRenderedForEachFrameAndLetGo) {
    startScript(
        "int main() { createtext(\"one\", 5, 5, 80, 16); createtext(\"two\", 5, 30, 80, 16);"
        " createtext(\"three\", 5, 60, 80, 16); }");
    frame();
    const uint64_t first = renderingBytes(0);
    ASSERT_GT(first, 0u);
    scene.textures.textByteBudget = first + renderingBytes(1);
    startScript("int main() { changeallcolorfont(0, 0, 200); }");
    const std::vector<uint32_t> withinBudget = frameRenderedAnew();
    EXPECT_NE(scene.gameTexts.at(0).rendering.texture, nullptr);
    EXPECT_NE(scene.gameTexts.at(1).rendering.texture, nullptr);
    EXPECT_EQ(scene.gameTexts.at(2).rendering.texture, nullptr);
    EXPECT_LE(scene.textures.textBytes, scene.textures.textByteBudget);
    EXPECT_EQ(withinBudget, frame());
    EXPECT_EQ(scene.gameTexts.at(2).rendering.texture, nullptr);

    scene.textures.textByteBudget = 0;
    EXPECT_EQ(frameRenderedAnew(), withinBudget);
    EXPECT_EQ(scene.textures.textBytes, 0u);
}

TEST_F(SceneTextures, TextsOfTheSameStringFontAndColourShareOneRendering) {
    startScript("int main() { createtext(\"same\", 5, 5, 80, 16); createtext(\"same\", 5, 30, 40, 30);"
                " createtext(\"other\", 5, 60, 80, 16); }");
    const std::vector<uint32_t> shared = frame();
    EXPECT_EQ(scene.gameTexts.at(0).rendering.texture, scene.gameTexts.at(1).rendering.texture);
    EXPECT_EQ(scene.textures.texts.size(), 2u);
    EXPECT_EQ(shared, frameRenderedAnew());

    // One changing leaves the other its rendering; the last one to go releases it.
    startScript("int main() { changetext(0, \"other\"); }");
    EXPECT_EQ(frame(), frameRenderedAnew());
    EXPECT_EQ(scene.gameTexts.at(0).rendering.texture, scene.gameTexts.at(2).rendering.texture);
    EXPECT_EQ(scene.textures.texts.size(), 2u);
    startScript("int main() { deletetext(0); deletetext(1); deletetext(2); }");
    EXPECT_TRUE(scene.textures.texts.empty());
    EXPECT_EQ(scene.textures.textBytes, 0u);
}

TEST_F(SceneTextures, PicturesOfTheSameBytesShareOneTextureAndCountEach) {
    const std::string red = temporaryPath("red.bmp");
    const std::string copy = temporaryPath("copy.bmp");
    writePicture(red, 20, 10, 0xffff0000);
    writePicture(copy, 20, 10, 0xffff0000);
    EXPECT_EQ(addScriptPicture(red), 0);
    EXPECT_EQ(addScriptPicture(copy), 1);
    SDL_Texture* shared = scene.scriptPictures[0].texture;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(scene.scriptPictures[1].texture, shared);
    EXPECT_EQ(scene.pictureBytes, 2 * scene.scriptPictures[0].bytes);

    // A file changed since gets a texture of its own.
    writePicture(red, 20, 10, 0xff0000ff);
    EXPECT_EQ(addScriptPicture(red), 2);
    EXPECT_NE(scene.scriptPictures[2].texture, shared);
    for (int index : {0, 1, 2}) startScript("int main() { showimage(" + std::to_string(index) + ", 1); }");
    startScript("int main() { moveimage(1, 40, 0); moveimage(2, 80, 0); }");
    std::vector<uint32_t> pixels = frame();
    EXPECT_EQ(pixels[5 * frameWidth + 5], 0xffff0000u);
    EXPECT_EQ(pixels[5 * frameWidth + 45], 0xffff0000u);
    EXPECT_EQ(pixels[5 * frameWidth + 85], 0xff0000ffu);

    // Deleting one keeps the texture for the other.
    startScript("int main() { deleteimage(0); }");
    pixels = frame();
    EXPECT_EQ(pixels[5 * frameWidth + 5], 0xffffffffu);
    EXPECT_EQ(pixels[5 * frameWidth + 45], 0xffff0000u);
    EXPECT_EQ(scene.textures.images.at(shared).references, 1u);
    startScript("int main() { deleteimage(1); deleteimage(2); }");
    EXPECT_TRUE(scene.textures.images.empty());
    EXPECT_EQ(scene.textures.sharedFileBytes, 0u);
    EXPECT_EQ(scene.pictureBytes, 0u);
    std::remove(red.c_str());
    std::remove(copy.c_str());
}

TEST_F(SceneTextures, UnitsShareTheirTypesTextureAndTheBoundStillCountsEachUnit) {
    const std::string peon = temporaryPath("peon.bmp");
    writePicture(peon, 15, 15, 0xff00ff00);
    scene.unitTypes[0].imagePath = peon;
    startScript("int main() { createunit(0, 0, 0); createunit(0, 20, 0); createunit(0, 40, 0); }");
    SDL_Texture* shared = scene.units.at(0).picture.texture;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(scene.units.at(2).picture.texture, shared);
    const uint64_t each = scene.units.at(0).picture.bytes;
    EXPECT_EQ(scene.pictureBytes, 3 * each);

    scene.pictureByteLimit = 3 * each;
    const std::string printed = printedBy([] { createUnit(0, 60, 0); });
    EXPECT_EQ(printed, "\n1Unable to load image " + peon + "! SDL Error: Out of memory");
    EXPECT_EQ(scene.units.at(3).picture.texture, nullptr);

    startScript("int main() { deleteunit(0); deleteunit(1); }");
    EXPECT_EQ(frame()[5 * frameWidth + 45], 0xff00ff00u);
    EXPECT_EQ(scene.pictureBytes, each);
    std::remove(peon.c_str());
}

}  // namespace
