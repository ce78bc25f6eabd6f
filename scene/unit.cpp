#include "scene/unit.h"

std::map<int32_t, Unit> units;

void setTarget(Unit& unit, int32_t x, int32_t y) {
    unit.targetX = x;
    unit.targetY = y;
    unit.order = 1;
}

void setupUnitTypes() {}
void drawUnits() {}
void tickUnits() {}
