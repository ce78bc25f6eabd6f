#include "scene/unit.h"

#include <algorithm>
#include <cmath>

#include "common/config.h"
#include "scene/scene.h"
#include "scene/texture.h"

static constexpr char builtinUnitImage[] = "img/peon.bmp";
// Added to a type's arrivalMargin to give the distance at which an order ends.
static constexpr int64_t arrivalSlack = 10;

void setupUnitTypes() {
    UnitType type;
    type.imagePath = std::string(levelFolder) + builtinUnitImage;
    scene.unitTypes.push_back(type);
}

const UnitType* unitType(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= scene.unitTypes.size()) return nullptr;
    return &scene.unitTypes[static_cast<size_t>(index)];
}

// What unitById gives for an id under which none is filed while maxUnits are:
// a default unit filed nowhere, made anew on every access, so that what is
// written to it is lost and reads as the defaults again.
static Unit unfiledUnit;

Unit& unitById(int32_t id) {
    if (scene.units.size() < maxUnits) return scene.units[id];
    auto found = scene.units.find(id);
    if (found != scene.units.end()) return found->second;
    unfiledUnit = Unit{};
    return unfiledUnit;
}

const Unit* findUnit(int32_t id) {
    auto found = scene.units.find(id);
    return found == scene.units.end() ? nullptr : &found->second;
}

void deleteUnit(int32_t id) {
    auto found = scene.units.find(id);
    if (found == scene.units.end()) return;
    std::vector<Unit*>& selected = scene.selectedUnits;
    selected.erase(std::remove(selected.begin(), selected.end(), &found->second), selected.end());
    releaseTexture(found->second.picture);
    scene.units.erase(found);
}

// Takes the type and the texture of the type's image (shared with every
// picture of the same file), drawn into bounds and shown. A failed load leaves the unit without a texture.
static void initFromType(Unit& unit, int32_t typeIndex, const UnitType& type) {
    unit.typeIndex = typeIndex;
    unit.picture.name = type.imagePath;
    setTexture(unit.picture, loadTexture(type.imagePath, unit.picture.bytes));
    // Whatever the image's own size, it is drawn scaled to the unit's bounds.
    setRect(unit.picture, unit.bounds);
    setShown(unit.picture, true);
}

void setPosition(Unit& unit, int32_t x, int32_t y) {
    unit.bounds.x = x;
    unit.bounds.y = y;
    setPosition(unit.picture, x, y);
}

int32_t createUnit(int32_t typeIndex, int32_t x, int32_t y) {
    int32_t id = takeId(scene.unitIds);
    if (scene.units.size() >= maxUnits && !findUnit(id)) return id;
    Unit& unit = unitById(id);
    initFromType(unit, typeIndex, scene.unitTypes[static_cast<size_t>(typeIndex)]);
    setPosition(unit, x, y);
    return id;
}

void setTarget(Unit& unit, int32_t x, int32_t y) {
    unit.targetX = x;
    unit.targetY = y;
    unit.order = 1;
}

int64_t distanceToTarget(const Unit& unit) {
    // The differences of two 32-bit values fit in 64 bits, and long double holds
    // each square exactly, so nothing overflows however far apart the points are.
    long double dx = static_cast<long double>(int64_t{unit.targetX} - unit.bounds.x);
    long double dy = static_cast<long double>(int64_t{unit.targetY} - unit.bounds.y);
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
}

void moveStep(Unit& unit) {
    const UnitType* type = unitType(unit.typeIndex);
    if (unit.order == 1 && type) {
        if (distanceToTarget(unit) > type->arrivalMargin + arrivalSlack) {
            unit.bounds.x = unit.targetX;
            unit.bounds.y = unit.targetY;
        } else {
            unit.order = 0;
            unit.targetX = 0;
            unit.targetY = 0;
        }
    }
    setRect(unit.picture, unit.bounds);
}

void tickUnits() {
    for (auto& [id, unit] : scene.units) moveStep(unit);
}

void drawUnits() {
    for (const auto& [id, unit] : scene.units) drawPicture(unit.picture);
}
