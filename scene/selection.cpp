#include "scene/selection.h"

#include "app/app_state.h"
#include "interpreter/console.h"
#include "scene/picture.h"

bool leftButtonHeld = false;
std::vector<Unit*> selectedUnits;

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

bool selectInRectangle() {
    const Picture* frame = selectionFrame();
    if (!frame || frame->rect.w < 1 || frame->rect.h < 1) return false;
    if (units.empty()) return false;
    selectedUnits.clear();
    for (auto& [id, unit] : units)
        if (rectInsideRect(unit.bounds, frame->rect)) selectedUnits.push_back(&unit);
    consoleWrite("\nSelected=");
    consoleWriteNumber(static_cast<int64_t>(selectedUnits.size()));
    return true;
}

void selectUnderPoint() {
    selectedUnits.clear();
    for (auto& [id, unit] : units) {
        if (!pointInRect(mouseX, mouseY, unit.bounds)) continue;
        selectedUnits.push_back(&unit);
        consoleWrite("\nChoosen=");
        consoleWriteNumber(static_cast<int64_t>(selectedUnits.size()));
        return;
    }
}

void orderSelectedUnits() {
    for (Unit* unit : selectedUnits) setTarget(*unit, mouseX, mouseY);
}

void onMouseMotion() {
    if (!leftButtonHeld) return;
    if (Picture* frame = selectionFrame()) {
        setSize(*frame, wrappingDifference(mouseX, frame->rect.x),
                wrappingDifference(mouseY, frame->rect.y));
        setShown(*frame, true);
    }
}

void onLeftPress() {
    leftButtonHeld = true;
    if (Picture* frame = selectionFrame()) {
        setPosition(*frame, mouseX, mouseY);
        setSize(*frame, 0, 0);
        setShown(*frame, true);
    }
}

void onLeftRelease() {
    leftButtonHeld = false;
    if (Picture* frame = selectionFrame()) setShown(*frame, false);
    if (!selectInRectangle()) selectUnderPoint();
}

void onRightRelease() { orderSelectedUnits(); }
