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

// What the ticks printed: the arrival function's output.
static std::string printedByTicks(int count) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < count; ++i) tickUnits();
    consoleFlush();
    return testing::internal::GetCapturedStdout();
}

TEST_F(Extended, AUnitWithASpeedWalksToItsTargetAndItsArrivalIsCalled) {
    const std::string made = printedByMain("createunit(0, 0, 0); createunit(0, 0, 100); createunit(0, 500, 500);"
                                           "setunitspeed(0, 100); setunitspeed(2, 250); setunitspeed(9, 5);"
                                           "print(getarrivedunit());");
    EXPECT_EQ(made.substr(made.size() - 2), "-1");
    ScriptRun run = runScript("int arrived() { int u; u = getarrivedunit(); print(u); print(getunitx(u)); }"
                              " int main() { setarrivefunc(arrived); }");
    ASSERT_EQ(run.errorCode, -1);
    // 100 pixels a second: a pixel a tick, 50 ticks for these 50 pixels. The
    // unit without a speed jumps, and its order ends at the step after; one
    // sent where it stands arrives at once.
    setTarget(scene.units.at(0), 30, 40);
    setTarget(scene.units.at(1), 300, 100);
    setTarget(scene.units.at(2), 500, 500);
    struct Step { int ticks; int32_t x, y; int moving; const char* printed; };
    const Step steps[] = {{1, 1, 1, 1, "2500"}, {1, 1, 2, 1, "1300"}, {23, 15, 20, 1, ""},
                          {24, 29, 39, 1, ""}, {1, 30, 40, 0, "030"}, {10, 30, 40, 0, ""}};
    for (const Step& step : steps) {
        EXPECT_EQ(printedByTicks(step.ticks), step.printed);
        const Unit& unit = scene.units.at(0);
        EXPECT_EQ(unit.bounds.x, step.x);
        EXPECT_EQ(unit.bounds.y, step.y);
        EXPECT_EQ(unit.picture.rect.x, step.x);
        EXPECT_EQ(unit.order, step.moving);
    }
    EXPECT_EQ(scene.units.count(9), 0u);
    // A unit moved while it walks walks on from where it was put; speed 0
    // makes it jump again.
    setTarget(scene.units.at(0), 130, 40);
    printedByTicks(10);
    setPosition(scene.units.at(0), 100, 40);
    printedByTicks(1);
    EXPECT_EQ(scene.units.at(0).bounds.x, 101);
    setSpeed(scene.units.at(0), -3);
    EXPECT_EQ(printedByTicks(2), "0130");
}

TEST_F(Extended, AFormationSpreadsTheUnitsSentTogetherInASquare) {
    printedByMain("int i; for (i = 0; i < 5; i = i + 1) { createunit(0, 0, 0); }");
    std::vector<Unit*> all;
    for (auto& [id, unit] : scene.units) all.push_back(&unit);
    const auto targets = [&] {
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const Unit* unit : all) got.emplace_back(unit->targetX, unit->targetY);
        return got;
    };
    sendUnits(all, 100, 200);
    EXPECT_EQ(targets(), (std::vector<std::pair<int32_t, int32_t>>(5, {100, 200})));
    printedByMain("setformation(1);");
    sendUnits(all, 100, 200);
    // Three a row, 15 pixels apart, around the point.
    EXPECT_EQ(targets(), (std::vector<std::pair<int32_t, int32_t>>{
                             {85, 193}, {100, 193}, {115, 193}, {85, 208}, {100, 208}}));
    sendUnits({all[3]}, 2147483647, -2147483647 - 1);
    EXPECT_EQ(all[3]->targetX, 2147483647);
    sendUnits({all[0], all[1]}, 2147483647, 0);
    EXPECT_EQ(all[1]->targetX, 2147483647);
    printedByMain("setformation(0);");
    sendUnits(all, 7, 8);
    EXPECT_EQ(targets(), (std::vector<std::pair<int32_t, int32_t>>(5, {7, 8})));
}

TEST_F(Extended, ShapesKeepWhatTheScriptSetsAndIdsThatNameNoneChangeNothing) {
    EXPECT_EQ(printedByMain("int r, l; r = createrect(10, 20, 30, 40); l = createline(5, 6, -2147483647, 2147483647);"
                            "setshapecolor(r, 300, -1, 7, 128); setshapefilled(r, 0); moveshape(l, 1, 2);"
                            "resizeshape(r, -3, 4); showshape(l, 0); print(r); print(l);"
                            "setshapecolor(9, 1, 1, 1, 1); moveshape(-1, 0, 0); showshape(2, 1); deleteshape(7);"),
              "01");
    ASSERT_EQ(scene.shapes.size(), 2u);
    const Shape& rect = scene.shapes.at(0);
    EXPECT_EQ(rect.kind, ShapeKind::Rectangle);
    EXPECT_EQ((std::vector<int64_t>{rect.x, rect.y, rect.w, rect.h}), (std::vector<int64_t>{10, 20, -3, 4}));
    EXPECT_EQ((std::vector<int>{rect.color.r, rect.color.g, rect.color.b, rect.color.a}),
              (std::vector<int>{44, 255, 7, 128}));
    EXPECT_FALSE(rect.filled);
    EXPECT_TRUE(rect.shown);
    // A line keeps its run, whole, when it moves.
    const Shape& line = scene.shapes.at(1);
    EXPECT_EQ(line.kind, ShapeKind::Line);
    EXPECT_EQ((std::vector<int64_t>{line.x, line.y, line.w, line.h}),
              (std::vector<int64_t>{1, 2, -2147483652, 2147483641}));
    EXPECT_FALSE(line.shown);
    EXPECT_EQ(printedByMain("deleteshape(0); print(createrect(0, 0, 1, 1));"), "2");
    EXPECT_EQ(scene.shapes.count(0), 0u);
    // Past the bound an id is drawn and nothing is made.
    EXPECT_EQ(printedByMain("int i; for (i = 0; i < 65540; i = i + 1) { createrect(0, 0, 1, 1); } print(i);"), "65540");
    EXPECT_EQ(scene.shapes.size(), maxShapes);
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
