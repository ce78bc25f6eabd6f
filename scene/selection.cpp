#include "scene/selection.h"

#include <algorithm>
#include <cstdlib>

#include "interpreter/console.h"
#include "scene/picture.h"
#include "scene/scene.h"

// Coordinates far out in either direction wrap around as 32-bit sums would.
static int32_t wrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

static int32_t wrappingDifference(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

static bool inRange(int32_t value, int32_t low, int32_t extent) {
    return low <= value && value <= wrappingSum(low, extent);
}

bool pointInRect(int32_t px, int32_t py, const SDL_Rect& r) {
    return inRange(px, r.x, r.w) && inRange(py, r.y, r.h);
}

bool rectInsideRect(const SDL_Rect& a, const SDL_Rect& b) {
    return pointInRect(a.x, a.y, b) && pointInRect(wrappingSum(a.x, a.w), wrappingSum(a.y, a.h), b);
}

// Selects the units inside the frame and reports "\nSelected=" and their count;
// false, with the selection untouched, when the frame spans no rectangle.
static bool selectInRectangle() {
    const Picture* frame = selectionFrame();
    if (!frame || frame->rect.w < 1 || frame->rect.h < 1) return false;
    if (scene.units.empty()) return false;
    scene.selectedUnits.clear();
    for (auto& [id, unit] : scene.units)
        if (rectInsideRect(unit.bounds, frame->rect)) scene.selectedUnits.push_back(&unit);
    consoleWrite("\nSelected=");
    consoleWriteNumber(static_cast<int64_t>(scene.selectedUnits.size()));
    return true;
}

// Selects the unit with the lowest id under the mouse, reporting "\nChoosen=1",
// or leaves the selection empty.
static void selectUnderPoint() {
    scene.selectedUnits.clear();
    for (auto& [id, unit] : scene.units) {
        if (!pointInRect(scene.mouseX, scene.mouseY, unit.bounds)) continue;
        scene.selectedUnits.push_back(&unit);
        consoleWrite("\nChoosen=");
        consoleWriteNumber(static_cast<int64_t>(scene.selectedUnits.size()));
        return;
    }
}

// Gives every selected unit a move order to the mouse position.
static void orderSelectedUnits() {
    sendUnits(scene.selectedUnits, scene.mouseX, scene.mouseY);
}

bool isSelected(const Unit& unit) {
    return std::find(scene.selectedUnits.begin(), scene.selectedUnits.end(), &unit) != scene.selectedUnits.end();
}

static bool nearPress(int32_t value, int32_t press) {
    return std::llabs(int64_t{value} - press) <= clickSlop;
}

bool leftReleaseIsClick() {
    return scene.leftButtonHeld && nearPress(scene.mouseX, scene.leftPressX) && nearPress(scene.mouseY, scene.leftPressY);
}

void onMouseMotion() {
    if (!scene.leftButtonHeld) return;
    if (Picture* frame = selectionFrame()) {
        setSize(*frame, wrappingDifference(scene.mouseX, frame->rect.x),
                wrappingDifference(scene.mouseY, frame->rect.y));
        setShown(*frame, true);
    }
}

void onLeftPress() {
    scene.leftButtonHeld = true;
    scene.leftPressX = scene.mouseX;
    scene.leftPressY = scene.mouseY;
    if (Picture* frame = selectionFrame()) {
        setPosition(*frame, scene.mouseX, scene.mouseY);
        setSize(*frame, 0, 0);
        setShown(*frame, true);
    }
}

void onLeftRelease() {
    scene.leftButtonHeld = false;
    if (Picture* frame = selectionFrame()) setShown(*frame, false);
    if (!selectInRectangle()) selectUnderPoint();
}

void onRightRelease() { orderSelectedUnits(); }
