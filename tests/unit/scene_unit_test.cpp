// Units, their ids and the movement step, without a window: with no renderer
// the unit image never loads, so units have no texture here.
#include <gtest/gtest.h>

#include <climits>

#include "app/run_reset.h"
#include "scene/scene.h"
#include "scene/unit.h"
#include "script_run.h"

namespace {

// Checks how units get their ids, how scripts place them and how a movement step carries out an
// order, partly through scripts and partly by calling the scene functions directly. Units are
// filed in scene.units by id, and an id that names none files a hidden default unit instead of
// failing. setTarget gives a unit an order, and moveStep then either jumps onto the target or ends
// the order, depending on the distance. Units stay between the scripts of one test; resetRun
// clears them and the id counter around each test.
struct Units : testing::Test {
    void SetUp() override { resetRun(); }
    void TearDown() override { resetRun(); }
};

// Creating a unit prints this one message for its image, without the "Cant load image" line that
// loadimage adds.
const std::string peonFailure =
    "\n1Unable to load image levels/level1/img/peon.bmp! SDL Error: Couldn't open levels/level1/img/peon.bmp";

TEST_F(Units, CreatedUnitsTakeIdsFromZeroAndStandShownAtTheirPlace) {
    ScriptRun run = runScript(
        "int main() { print(getlastcreatedunit()); print(\"=\");\n"
        "  print(createunit(0, 100, 50)); print(createunit(0, -7, 8));\n"
        "  print(getlastcreatedunit()); print(getunitx(0)); print(getunity(0)); }");
    // The closing digits are 1 for the second id, 1 for the last created id, then 100 and 50 for
    // the place of unit 0.
    EXPECT_EQ(run.output, "0\n=" + peonFailure + "0" + peonFailure + "1110050");
    ASSERT_EQ(scene.units.size(), 2u);
    const Unit& unit = scene.units.at(1);
    EXPECT_EQ(unit.bounds.x, -7);
    EXPECT_EQ(unit.bounds.y, 8);
    // The size is 15 by 15 for bounds and picture alike, although the image did not load.
    EXPECT_EQ(unit.bounds.w, 15);
    EXPECT_EQ(unit.bounds.h, 15);
    EXPECT_EQ(unit.picture.rect.x, -7);
    EXPECT_EQ(unit.picture.rect.w, 15);
    EXPECT_TRUE(unit.picture.shown);
    EXPECT_EQ(unit.picture.name, "levels/level1/img/peon.bmp");
    EXPECT_EQ(unit.order, 0);
}

TEST_F(Units, TheIdCounterWrapsAroundAfterTheLargestId) {
    // Setting the counter to the largest id reaches the wrap with two creations: the first takes
    // 2147483647, the second -2147483648.
    scene.unitIds.next = INT32_MAX;
    EXPECT_EQ(runScript("int main() { print(createunit(0, 0, 0)); print(createunit(0, 0, 0)); }").output,
              peonFailure + "2147483647" + peonFailure + "-2147483648");
    EXPECT_EQ(scene.unitIds.last, INT32_MIN);
}

TEST_F(Units, AnIdThatNamesNoUnitFilesAHiddenDefaultUnitAndAllocatesNothing) {
    ScriptRun run = runScript("int main() { print(getunitx(42)); print(getunity(43)); moveunit(44, 3, 4); }");
    EXPECT_EQ(run.output, "00");
    // Two reads and one move, each with a different unknown id, file one unit each.
    EXPECT_EQ(scene.units.size(), 3u);
    const Unit& moved = scene.units.at(44);
    EXPECT_FALSE(moved.picture.shown);
    EXPECT_EQ(moved.bounds.x, 3);
    EXPECT_EQ(moved.picture.rect.y, 4);
    // Unlike a default game text, a default unit draws no id from the counter.
    EXPECT_EQ(scene.unitIds.next, 0);
    // The next unit created still takes id 0.
    runScript("int main() { createunit(0, 1, 1); }");
    EXPECT_EQ(scene.units.count(0), 1u);
}

TEST_F(Units, ATypeIndexOtherThanZeroIsAParameterErrorBeforeAnIdIsDrawn) {
    // After resetRun there is a single unit type, at index 0, so 1 is already past the end.
    for (const char* type : {"1", "-1", "2147483647"}) {
        ScriptRun run = runScript(std::string("int main() { createunit(") + type + ", 1, 1); }");
        EXPECT_EQ(run.errorCode, ErrorParameter) << type;
        EXPECT_EQ(scene.unitIds.next, 0) << type;
        EXPECT_TRUE(scene.units.empty()) << type;
    }
}

TEST_F(Units, MovesAreMadeBeforeTheClosingParenthesisAndGettersCheckItFirst) {
    EXPECT_EQ(runScript("int main() { createunit(0, 5, 6; }").errorCode, ErrorWaitingParenthesis);
    // The unit is filed and placed although the call ended in an error, and the next script can
    // move it.
    EXPECT_EQ(scene.units.at(0).bounds.x, 5);
    EXPECT_EQ(runScript("int main() { moveunit(0, 7, 8; }").errorCode, ErrorWaitingParenthesis);
    EXPECT_EQ(scene.units.at(0).bounds.x, 7);
    EXPECT_EQ(runScript("int main() { getunitx(9; }").errorCode, ErrorWaitingParenthesis);
    EXPECT_EQ(runScript("int main() { getunity(9; }").errorCode, ErrorWaitingParenthesis);
    // Both getters failed before the lookup, so no default was filed under 9.
    EXPECT_EQ(scene.units.count(9), 0u);
}

// A unit at (100, 100) ordered to the target, after one step.
TEST_F(Units, AStepJumpsOntoATargetFartherThanFifteenPixelsAndEndsANearerOrder) {
    struct Case { int32_t targetX, targetY; bool jumps; };
    // The distance is cut to a whole number and must be over 15 for a jump. The target (111, 111)
    // is about 15.56 away, gives 15 and ends the order; (112, 111) is about 16.28 away, gives 16
    // and jumps.
    for (Case c : {Case{115, 100, false}, {116, 100, true}, {100, 85, false}, {100, 84, true},
                   {112, 110, false},  // about 15.6, truncated to 15
                   {111, 111, false}, {112, 111, true}, {100, 100, false}, {200, 100, true}}) {
        Unit unit;
        setPosition(unit, 100, 100);
        setTarget(unit, c.targetX, c.targetY);
        moveStep(unit);
        std::string where = std::to_string(c.targetX) + "," + std::to_string(c.targetY);
        if (c.jumps) {
            EXPECT_EQ(unit.bounds.x, c.targetX) << where;
            EXPECT_EQ(unit.bounds.y, c.targetY) << where;
            // The jump itself keeps the order; it takes one more step, at distance 0, to end it.
            EXPECT_EQ(unit.order, 1) << where;
            // Standing on the target, the next step ends the order.
            moveStep(unit);
        }
        // A unit whose order ends at once stays at 100 and is not put on the near target.
        EXPECT_EQ(unit.bounds.x, c.jumps ? c.targetX : 100) << where;
        EXPECT_EQ(unit.order, 0) << where;
        // Ending an order also sets the target back to 0, 0.
        EXPECT_EQ(unit.targetX, 0) << where;
        EXPECT_EQ(unit.targetY, 0) << where;
    }
}

TEST_F(Units, TheDistanceHoldsForAnyTwoPoints) {
    Unit unit;
    setPosition(unit, INT32_MIN, INT32_MIN);
    setTarget(unit, INT32_MAX, INT32_MAX);
    // Each coordinate differs by 4294967295 and the result is above INT32_MAX as well, so neither
    // the differences nor the distance fit in 32 bits.
    EXPECT_EQ(distanceToTarget(unit), 6074000998);  // (2^32 - 1) × √2, truncated
    moveStep(unit);
    EXPECT_EQ(unit.bounds.x, INT32_MAX);
    EXPECT_EQ(unit.bounds.y, INT32_MAX);
}

TEST_F(Units, AStepPutsThePictureOnTheBoundsAndLeavesUnitsWithoutAnOrderWhereTheyAre) {
    Unit& unit = unitById(3);
    // Only the bounds are written here; the step below has to carry the new x over to the picture,
    // even with no order given.
    unit.bounds.x = 40;
    moveStep(unit);
    EXPECT_EQ(unit.picture.rect.x, 40);
    EXPECT_EQ(unit.picture.rect.w, 15);
    EXPECT_EQ(unit.order, 0);
}

TEST_F(Units, MovingAUnitWithAnOrderMeasuresTheNextStepFromTheNewPlace) {
    runScript("int main() { createunit(0, 0, 0); createunit(0, 0, 0); }");
    setTarget(scene.units.at(0), 300, 0);
    setTarget(scene.units.at(1), 300, 0);
    // moveunit changes the place but leaves order and target alone. Unit 0 is now 10 from its
    // target, so the tick ends its order at 290; unit 1 is 50 away, so it jumps to 300 and keeps
    // its order.
    runScript("int main() { moveunit(0, 290, 0); moveunit(1, 250, 0); }");
    tickUnits();
    EXPECT_EQ(scene.units.at(0).bounds.x, 290);
    EXPECT_EQ(scene.units.at(0).order, 0);
    EXPECT_EQ(scene.units.at(1).bounds.x, 300);
    EXPECT_EQ(scene.units.at(1).order, 1);
}

}  // namespace
