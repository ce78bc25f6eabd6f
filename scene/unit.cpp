#include "scene/unit.h"

#include <algorithm>
#include <cmath>

#include "common/config.h"
#include "common/level.h"
#include "interpreter/statements.h"
#include "scene/scene.h"
#include "scene/texture.h"

static int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

static constexpr char builtinUnitImage[] = "img/peon.bmp";
// Added to a type's arrivalMargin to give the distance at which an order ends.
static constexpr int64_t arrivalSlack = 10;

void setupUnitTypes() {
    UnitType type;
    type.imagePath = currentLevel.folder + builtinUnitImage;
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

Unit* filedUnit(int32_t id) {
    auto found = scene.units.find(id);
    return found == scene.units.end() ? nullptr : &found->second;
}

const Unit* findUnit(int32_t id) { return filedUnit(id); }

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

void setUnitImage(Unit& unit, const std::string& path) {
    uint64_t bytes = 0;
    SDL_Texture* texture = loadTexture(path, bytes);
    if (!texture) return;
    releaseTexture(unit.picture);
    unit.picture.name = path;
    unit.picture.bytes = bytes;
    setTexture(unit.picture, texture);
    unit.bounds.w = unit.picture.rect.w;
    unit.bounds.h = unit.picture.rect.h;
    setRect(unit.picture, unit.bounds);
}

void setPosition(Unit& unit, int32_t x, int32_t y) {
    unit.bounds.x = x;
    unit.bounds.y = y;
    unit.walkedX = x;
    unit.walkedY = y;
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

void setSpeed(Unit& unit, int32_t pixelsPerSecond) { unit.speed = std::max(pixelsPerSecond, 0); }

static void endOrder(Unit& unit) {
    unit.order = 0;
    unit.targetX = 0;
    unit.targetY = 0;
}

// A tick's way towards the target; the last step lands on it exactly.
static bool walkStep(Unit& unit) {
    const double dx = unit.targetX - unit.walkedX, dy = unit.targetY - unit.walkedY;
    const double distance = std::hypot(dx, dy);
    const double step = unit.speed * (unitTickInterval / 1000.0);
    // Steps that add up to the distance may miss it by a rounding.
    if (distance - step < 1e-6) {
        setPosition(unit, unit.targetX, unit.targetY);
        endOrder(unit);
        return true;
    }
    unit.walkedX += dx / distance * step;
    unit.walkedY += dy / distance * step;
    unit.bounds.x = static_cast<int32_t>(std::lround(unit.walkedX));
    unit.bounds.y = static_cast<int32_t>(std::lround(unit.walkedY));
    return false;
}

bool moveStep(Unit& unit) {
    const UnitType* type = unitType(unit.typeIndex);
    bool arrived = false;
    if (unit.order == 1 && type) {
        if (unit.speed > 0) {
            arrived = walkStep(unit);
        } else if (distanceToTarget(unit) > type->arrivalMargin + arrivalSlack) {
            setPosition(unit, unit.targetX, unit.targetY);
        } else {
            endOrder(unit);
            arrived = true;
        }
    }
    setRect(unit.picture, unit.bounds);
    return arrived;
}

void setArriveFunction(const std::string& name) { scene.arriveFunction = name; }

void tickUnits() {
    std::vector<int32_t> arrived;
    for (auto& [id, unit] : scene.units)
        if (moveStep(unit) && !scene.arriveFunction.empty()) arrived.push_back(id);
    // After the step of every unit: the function may create and delete units.
    for (int32_t id : arrived) {
        scene.arrivedUnit = id;
        const std::string name = scene.arriveFunction;
        if (!name.empty()) callScriptFunction(name.c_str());
    }
}

// The units' places in a square of side ceil(sqrt(n)), each a unit's size
// (the largest of them) from the next, row by row.
void sendUnits(const std::vector<Unit*>& sent, int32_t x, int32_t y) {
    if (!scene.formation || sent.size() < 2) {
        for (Unit* unit : sent) setTarget(*unit, x, y);
        return;
    }
    int64_t width = 1, height = 1;
    for (const Unit* unit : sent) {
        width = std::max<int64_t>(width, unit->bounds.w);
        height = std::max<int64_t>(height, unit->bounds.h);
    }
    const auto count = static_cast<int64_t>(sent.size());
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int64_t rows = (count + side - 1) / side;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t column = i % side, row = i / side;
        const int64_t placeX = x + column * width - (side - 1) * width / 2;
        const int64_t placeY = y + row * height - (rows - 1) * height / 2;
        setTarget(*sent[static_cast<size_t>(i)], clampToInt32(placeX), clampToInt32(placeY));
    }
}

void drawUnits() {
    for (const auto& [id, unit] : scene.units) drawPicture(unit.picture);
}
