// scene/unit.h: unit types, units and their move orders.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

#include "scene/picture.h"

struct Unit {
    int32_t targetX = 0;
    int32_t targetY = 0;
    float attrA1 = 100.0f;
    float attrA2 = 100.0f;
    float attrB1 = 0.0f;
    float attrB2 = 0.0f;
    int32_t attrC = 10;
    int32_t attrD = 20;
    Picture picture;                  // drawn into bounds
    SDL_Rect bounds = {0, 0, 15, 15};  // position and size in window pixels
    int32_t typeIndex = 0;
    uint16_t order = 0;  // 0: none; 1: moving to (targetX, targetY)
};

// Keyed by id; a std::map never moves its records, so references stay valid.
extern std::map<int32_t, Unit> units;

// A move order to (x, y), replacing any earlier one.
void setTarget(Unit& unit, int32_t x, int32_t y);

void setupUnitTypes();
void drawUnits();
void tickUnits();
