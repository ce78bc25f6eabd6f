// The extended built-ins over the scene, the keys and the mouse, from script
// text and without a window.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/mouse_buttons.h"
#include "app/run_reset.h"
#include "interpreter/process_end.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/selection.h"
#include "script_run.h"

namespace {

struct Extended : testing::Test {
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }

    // What main() printed.
    static std::string printedByMain(const std::string& body) {
        ScriptRun run = runScript("int main() { " + body + " }");
        EXPECT_EQ(run.errorCode, -1) << body;
        return run.output;
    }
};

TEST_F(Extended, ChangedTextsKeepTheirPlaceAndSize) {
    EXPECT_EQ(printedByMain("int t; t = createtext(Score, 10, 20, 30, 40); changetextnumber(t, -1203);"
                            "createtext(Other, 0, 0, 5, 5); changetext(getlastgametext(), \"two words\");"),
              "");
    ASSERT_EQ(scene.gameTexts.size(), 2u);
    EXPECT_EQ(scene.gameTexts.at(0).text, "-1203");
    EXPECT_EQ(scene.gameTexts.at(0).rect.x, 10);
    EXPECT_EQ(scene.gameTexts.at(0).rect.h, 40);
    EXPECT_EQ(scene.gameTexts.at(1).text, "two words");
    // An id that names no text files none, as the classic ones would.
    EXPECT_EQ(printedByMain("changetext(7, x); changetextnumber(-1, 2147483647); deletetext(1); changetext(1, y);"), "");
    EXPECT_EQ(scene.gameTexts.size(), 1u);
    EXPECT_EQ(scene.textIds.next, 2);
}

TEST_F(Extended, ADeletedUnitIsGoneFromTheSelectionToo) {
    printedByMain("createunit(0, 100, 100); createunit(0, 200, 200); createunit(0, 300, 300);");
    scene.selectedUnits = {&scene.units.at(0), &scene.units.at(2)};
    EXPECT_EQ(printedByMain("print(getselectedcount()); print(isunitselected(2)); print(isunitselected(1));"
                            "deleteunit(2); print(getselectedcount()); print(isunitselected(2));"),
              "21010");
    EXPECT_EQ(scene.units.count(2), 0u);
    EXPECT_EQ(scene.selectedUnits, std::vector<Unit*>{&scene.units.at(0)});
    // The right release sends the selection on its way.
    setMousePosition(400, 400);
    onRightRelease();
    EXPECT_EQ(printedByMain("print(isunitmoving(0)); print(isunitmoving(1));"), "10");
    // The order ends when a step finds the unit at its target.
    tickUnits();
    tickUnits();
    EXPECT_EQ(printedByMain("print(isunitmoving(0));"), "0");
    // Ids that name nothing read 0 and file no unit.
    EXPECT_EQ(printedByMain("deleteunit(2); deleteunit(-5); print(isunitselected(9)); print(isunitmoving(9));"), "00");
    EXPECT_EQ(scene.units.size(), 2u);
}

TEST_F(Extended, ADeletedPictureKeepsItsIndexAndNeverShowsAgain) {
    printedByMain("loadimage(a.bmp); loadimage(b.bmp); moveimage(0, 5, 6); moveimage(1, 7, 8);");
    EXPECT_EQ(printedByMain("deleteimage(0); showimage(0, 1); moveimage(0, 9, 9); changesizeimage(0, 1, 1);"
                            "print(getimagex(0)); print(getimagex(1)); deleteimage(5); deleteimage(-1);"),
              "07");
    EXPECT_EQ(addScriptPicture("c.bmp"), 2);
    EXPECT_TRUE(scene.scriptPictures[0].deleted);
    EXPECT_FALSE(scene.scriptPictures[0].shown);
    EXPECT_EQ(scene.scriptPictures[0].rect.x, 5);
    EXPECT_FALSE(scene.scriptPictures[1].deleted);
}

TEST_F(Extended, IsKeyDownReadsTheKeysAsTheScanSeesThem) {
    app.keysDown[SDL_SCANCODE_A] = 1;
    app.keysDown[310] = 1;  // past the codes the scan looks at
    EXPECT_EQ(printedByMain("print(iskeydown(4)); print(iskeydown(5)); print(iskeydown(310)); print(iskeydown(-1));"
                            "print(iskeydown(100000));"),
              "10000");
    app.keysDown[SDL_SCANCODE_A] = 0;
    app.keysDown[310] = 0;
}

// A press and a release of the left button at these points, as the main loop
// takes them; what the click functions printed.
std::string leftClick(int32_t pressX, int32_t pressY, int32_t releaseX, int32_t releaseY) {
    return printedBy([&] {
        setMousePosition(pressX, pressY);
        pressLeftButton();
        setMousePosition(releaseX, releaseY);
        onMouseMotion();
        releaseLeftButton();
    });
}

std::string rightClick(int32_t x, int32_t y) {
    return printedBy([&] {
        setMousePosition(x, y);
        releaseRightButton();
    });
}

TEST_F(Extended, ClickFunctionsSeeTheClicksPosition) {
    const std::string script =
        "int clicked() { print(getmousex() * 1000 + getmousey()); }\n"
        "int right() { print(7000 + getselectedcount()); }\n"
        "int main() { setclickfunc(clicked); setrightclickfunc(right); }";
    ASSERT_EQ(runScript(script).errorCode, -1);
    EXPECT_EQ(leftClick(30, 40, 30, 40), "30040");
    EXPECT_EQ(leftClick(30, 40, 34, 36), "34036");  // a hand's small slip is still a click
    EXPECT_EQ(leftClick(30, 40, 35, 40), "");        // a drag
    EXPECT_EQ(leftClick(30, 40, 30, 100), "");
    EXPECT_EQ(rightClick(7, 8), "7000");
    // A release whose press the game never saw is no click.
    EXPECT_EQ(printedBy([] { releaseLeftButton(); }), "");
    // An empty name sets none.
    ASSERT_EQ(runScript("int main() { setclickfunc(\"\"); setrightclickfunc(\"\"); }").errorCode, -1);
    EXPECT_EQ(leftClick(1, 1, 1, 1) + rightClick(1, 1), "");
    // A new run starts without them.
    ASSERT_EQ(runScript(script).errorCode, -1);
    resetRun();
    EXPECT_EQ(leftClick(1, 1, 1, 1) + rightClick(1, 1), "");
}

TEST_F(Extended, AClickFunctionThatIsNoScriptFunctionEndsTheGameAsATimersDoes) {
    ASSERT_EQ(runScript("int main() { setclickfunc(nowhere); }").errorCode, -1);
    int status = -1;
    setProcessEndHandler([](int code) { throw ProcessEnded{code}; });
    testing::internal::CaptureStdout();
    try {
        pressLeftButton();
        releaseLeftButton();
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }
    consoleFlush();
    setProcessEndHandler(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "nowhere() not found!\n");
    EXPECT_EQ(status, 1);
}

}  // namespace
