// The rectangle tests and the mouse handlers over a units map, without a window.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/run_reset.h"
#include "interpreter/console.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/selection.h"
#include "scene/unit.h"
#include "script_run.h"

namespace {

TEST(PointInRect, AllFourEdgesAreInside) {
    const SDL_Rect r{10, 20, 15, 15};
    struct Case { int32_t x, y; bool inside; };
    for (Case c : {Case{10, 20, true}, {25, 35, true}, {25, 20, true}, {10, 35, true},
                   {9, 20, false}, {26, 20, false}, {10, 19, false}, {10, 36, false}})
        EXPECT_EQ(pointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
}

TEST(PointInRect, SumsWrapAroundInThirtyTwoBits) {
    // x + w wraps to a negative bound, so nothing lies in the span.
    EXPECT_FALSE(pointInRect(INT32_MAX, 0, SDL_Rect{INT32_MAX - 5, 0, 10, 10}));
    EXPECT_TRUE(pointInRect(INT32_MAX, 0, SDL_Rect{INT32_MAX - 5, 0, 5, 10}));
    // A negative size leaves only points that are at once at or past x and before it.
    EXPECT_FALSE(pointInRect(5, 5, SDL_Rect{10, 10, -10, -10}));
    EXPECT_TRUE(pointInRect(INT32_MIN, INT32_MIN, SDL_Rect{INT32_MIN, INT32_MIN, 0, 0}));
    // INT32_MIN + -1 wraps to the largest bound: the span covers every x.
    EXPECT_TRUE(pointInRect(0, 0, SDL_Rect{INT32_MIN, 0, -1, 0}));
}

TEST(RectInsideRect, BothCornersMustLieInTheClosedRectangle) {
    const SDL_Rect frame{100, 100, 50, 50};
    struct Case { SDL_Rect unit; bool inside; };
    for (Case c : {Case{{100, 100, 15, 15}, true},
                   {{135, 135, 15, 15}, true},    // touches the right and bottom edges
                   {{136, 135, 15, 15}, false},   // one pixel out to the right
                   {{135, 136, 15, 15}, false},   // one pixel out below
                   {{99, 120, 15, 15}, false},    // overlaps only
                   {{100, 100, 50, 50}, true},
                   {{120, 120, -30, 0}, false},   // far corner left of the frame
                   {{140, 120, INT32_MAX, 0}, false}})   // far corner wraps to the left
        EXPECT_EQ(rectInsideRect(c.unit, frame), c.inside)
            << c.unit.x << "," << c.unit.y << " " << c.unit.w << "x" << c.unit.h;
    // The far corner wraps from the largest x to the smallest, both in the span.
    EXPECT_TRUE(rectInsideRect(SDL_Rect{INT32_MAX, 0, 1, 1}, SDL_Rect{INT32_MIN, 0, -1, 10}));
}

struct Selection : testing::Test {
    // With no renderer the frame loads without its image, so it takes the
    // image's own size here.
    void SetUp() override {
        resetRun();
        scene.systemPictures.at(0).rect = {0, 0, 32, 24};
    }
    void TearDown() override { resetRun(); }

    static void place(int32_t id, int32_t x, int32_t y) { scene.units[id].bounds = {x, y, 15, 15}; }

    static std::string drag(std::vector<SDL_Point> path) {
        return printedBy([&] {
            moveMouse(path.front());
            onLeftPress();
            for (SDL_Point p : path) {
                moveMouse(p);
                onMouseMotion();
            }
            onLeftRelease();
        });
    }

    static void moveMouse(SDL_Point p) {
        setMousePosition(p.x, p.y);
    }

    static std::vector<Unit*> unitsById(std::vector<int32_t> ids) {
        std::vector<Unit*> list;
        for (int32_t id : ids) list.push_back(&scene.units.at(id));
        return list;
    }
};

TEST_F(Selection, DragSelectsTheUnitsWhollyInsideInIdOrder) {
    place(3, 100, 100);
    place(1, 185, 185);  // touches the bottom-right corner of the drag
    place(2, 190, 100);  // sticks out on the right
    place(0, 50, 50);
    EXPECT_EQ(drag({{90, 90}, {150, 120}, {200, 200}}), "\nSelected=2");
    EXPECT_EQ(scene.selectedUnits, unitsById({1, 3}));
    EXPECT_FALSE(scene.leftButtonHeld);
    EXPECT_FALSE(scene.systemPictures[0].shown);
    EXPECT_EQ(drag({{0, 0}, {20, 20}}), "\nSelected=0");
    EXPECT_TRUE(scene.selectedUnits.empty());
}

TEST_F(Selection, ReleaseWithoutARectangleSelectsTheLowestIdUnderTheMouse) {
    place(5, 100, 100);
    place(2, 110, 110);
    place(7, 300, 300);
    struct Case { std::vector<SDL_Point> path; const char* output; std::vector<int32_t> selected; };
    for (const Case& c : {Case{{{115, 115}}, "\nChoosen=1", {2}},                 // click on two
                          {{{200, 115}, {115, 115}}, "\nChoosen=1", {2}},        // dragged left
                          {{{310, 400}, {315, 315}}, "\nChoosen=1", {7}},        // dragged up
                          {{{100, 100}, {300, 100}, {315, 100}}, "", {}},        // sideways only
                          {{{300, 300}, {315, 315}, {300, 300}}, "\nChoosen=1", {7}},
                          {{{10, 10}}, "", {}}}) {
        scene.selectedUnits = unitsById({5});
        EXPECT_EQ(drag(c.path), c.output) << c.path.size();
        EXPECT_EQ(scene.selectedUnits, unitsById(c.selected)) << c.path.size();
    }
}

TEST_F(Selection, FrameFollowsTheDragWhileTheButtonIsHeld) {
    Picture& frame = scene.systemPictures[0];
    moveMouse({40, 50});
    onMouseMotion();
    EXPECT_FALSE(frame.shown);
    EXPECT_EQ(frame.rect.w, 32);
    onLeftPress();
    EXPECT_TRUE(frame.shown);
    moveMouse({30, 90});
    onMouseMotion();
    EXPECT_EQ(frame.rect.x, 40);
    EXPECT_EQ(frame.rect.y, 50);
    EXPECT_EQ(frame.rect.w, -10);
    EXPECT_EQ(frame.rect.h, 40);
}

TEST_F(Selection, ReleaseWithoutAPressUsesTheFrameAsItStands) {
    place(0, 5, 5);
    EXPECT_EQ(printedBy(onLeftRelease), "\nSelected=1");
}

TEST_F(Selection, NoUnitsMeansNoReport) {
    EXPECT_EQ(drag({{0, 0}, {100, 100}}), "");
    EXPECT_EQ(drag({{0, 0}}), "");
}

TEST_F(Selection, RightReleaseOrdersTheSelectionAndKeepsIt) {
    place(0, 100, 100);
    place(1, 200, 200);
    onRightRelease();
    EXPECT_EQ(scene.units.at(0).order, 0);
    scene.selectedUnits = unitsById({1, 0});
    moveMouse({105, 105});
    onRightRelease();
    for (int32_t id : {0, 1}) {
        EXPECT_EQ(scene.units.at(id).order, 1);
        EXPECT_EQ(scene.units.at(id).targetX, 105);
        EXPECT_EQ(scene.units.at(id).targetY, 105);
    }
    EXPECT_EQ(scene.selectedUnits.size(), 2u);
}

TEST_F(Selection, HandlersWorkBeforeTheFrameIsLoaded) {
    scene.systemPictures.clear();
    place(0, 100, 100);
    EXPECT_EQ(drag({{50, 50}, {120, 120}, {110, 110}}), "\nChoosen=1");
}

}  // namespace
