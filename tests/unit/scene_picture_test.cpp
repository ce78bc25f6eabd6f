// Script pictures through script text, without a window: with no renderer every
// image fails to load, which is how a missing file behaves too.
#include <gtest/gtest.h>

#include "app/run_reset.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "script_run.h"

namespace {

// Runs short scripts that load, place and show pictures, then checks what they printed and what
// they left in the scene. resetRun before and after each test empties the picture list, so the
// first loadimage of a test takes index 0. A later runScript inside the same test does not empty
// it: pictures loaded by one script are still there for the next, and several tests build on that.
struct ScriptPictures : testing::Test {
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }
};

TEST_F(ScriptPictures, AFileThatDoesNotLoadPrintsBothMessagesAndStillTakesItsIndex) {
    ScriptRun run = runScript(
        "int main() { print(loadimage(\"img/none.bmp\")); print(loadimage(\"img/none.bmp\")); }");
    const std::string failure =
        "\n1Unable to load image levels/level1/img/none.bmp! SDL Error: Couldn't open levels/level1/img/none.bmp"
        "\nCant load image: levels/level1/img/none.bmp.   Couldn't open levels/level1/img/none.bmp";
    // Each load runs while the argument of print is evaluated, so its two messages come out before
    // the index it returns.
    EXPECT_EQ(run.output, failure + "0" + failure + "1");
    ASSERT_EQ(scene.scriptPictures.size(), 2u);
    EXPECT_EQ(scene.scriptPictures[1].name, "levels/level1/img/none.bmp");
    EXPECT_FALSE(scene.scriptPictures[1].shown);
    EXPECT_EQ(scene.scriptPictures[1].rect.w, 0);
}

TEST_F(ScriptPictures, PlacingSizingAndShowingReachThePictureAtTheIndex) {
    ScriptRun run = runScript(
        "int main() { loadimage(\"a.bmp\"); loadimage(\"b.bmp\");\n"
        "  moveimage(1, 30, -40); changesizeimage(1, 200, 100); showimage(1, 7);\n"
        "  print(\"=\"); print(getimagex(1)); print(getimagey(1)); print(getimagex(0)); }");
    EXPECT_EQ(run.errorCode, -1);
    // The numbers are printed without separators: 30, -40 and the untouched 0 of picture 0 read as
    // 30-400. The search starts at the = because the messages of the two failed loads come before
    // it.
    EXPECT_NE(run.output.find("\n=30-400"), std::string::npos) << run.output;
    EXPECT_EQ(scene.scriptPictures[1].rect.x, 30);
    EXPECT_EQ(scene.scriptPictures[1].rect.w, 200);
    EXPECT_EQ(scene.scriptPictures[1].rect.h, 100);
    EXPECT_TRUE(scene.scriptPictures[1].shown);
    EXPECT_FALSE(scene.scriptPictures[0].shown);

    // This second script loads nothing; index 1 still names the picture of the first one.
    runScript("int main() { showimage(1, 0); }");
    EXPECT_FALSE(scene.scriptPictures[1].shown);
}

TEST_F(ScriptPictures, AnIndexOutsideTheListChangesNothingAndReadsAsZero) {
    runScript("int main() { loadimage(\"a.bmp\"); moveimage(0, 5, 6); }");
    // One picture is loaded, so 1 is the first index past the end and -1 the first one before the
    // start.
    for (const char* index : {"-1", "1", "-2147483648", "2147483647"}) {
        std::string i = index;
        ScriptRun run = runScript("int main() { showimage(" + i + ", 1); moveimage(" + i + ", 9, 9);"
                                  " changesizeimage(" + i + ", 9, 9);"
                                  " print(\"=\"); print(getimagex(" + i + ")); print(getimagey(" + i + ")); }");
        EXPECT_EQ(run.errorCode, -1) << index;
        EXPECT_EQ(run.output, "\n=00") << index;
    }
    ASSERT_EQ(scene.scriptPictures.size(), 1u);
    EXPECT_EQ(scene.scriptPictures[0].rect.x, 5);
    EXPECT_EQ(scene.scriptPictures[0].rect.w, 0);
    EXPECT_FALSE(scene.scriptPictures[0].shown);
}

TEST_F(ScriptPictures, ChangesAreMadeBeforeTheClosingParenthesisIsChecked) {
    runScript("int main() { loadimage(\"a.bmp\"); }");
    // The missing parenthesis is reported, yet x is already 5: the error does not undo the move.
    EXPECT_EQ(runScript("int main() { moveimage(0, 5, 6; }").errorCode, ErrorWaitingParenthesis);
    EXPECT_EQ(scene.scriptPictures[0].rect.x, 5);
    EXPECT_EQ(runScript("int main() { loadimage(\"b.bmp\"; }").errorCode, ErrorWaitingParenthesis);
    // One picture is from the first script, the other from the call that ended in the error.
    EXPECT_EQ(scene.scriptPictures.size(), 2u);
}

}  // namespace
