// scene/unit.h: unit types, units and their move orders.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/picture.h"

// A kind of unit; the field defaults are the values of the one built-in type.
struct UnitType {
    std::string imagePath;      // every unit of the type loads it anew
    int32_t arrivalMargin = 5;  // an order ends within arrivalMargin + 10 pixels
};

struct Unit {
    int32_t targetX = 0;  // of the current move order; (0, 0) when there is none
    int32_t targetY = 0;
    Picture picture;                  // drawn into bounds
    SDL_Rect bounds = {0, 0, 15, 15};  // position and size in window pixels
    int32_t typeIndex = 0;
    uint16_t order = 0;  // 0: none; 1: moving to (targetX, targetY)
    int32_t speed = 0;   // pixels a second it walks at; 0: it jumps onto its target
    double walkedX = 0;  // where a walk has brought it, between whole pixels
    double walkedY = 0;
};

// Appends the built-in type; needs neither the window nor the renderer.
void setupUnitTypes();
// The type at that index, or null when the index is outside unitTypes.
const UnitType* unitType(int32_t index);

// The unit filed under id; a default unit (hidden, no texture, type 0, at
// (0, 0)) is filed there first when there is none. Allocates no id. While
// maxUnits are filed none is: the default unit is given, filed nowhere, and
// what is set on it is lost.
Unit& unitById(int32_t id);
// The unit filed under id, or null; files nothing.
const Unit* findUnit(int32_t id);
Unit* filedUnit(int32_t id);  // the same, to change it
// The unit filed under id is gone, from the selection too, and its texture
// released; an id under which none is filed changes nothing.
void deleteUnit(int32_t id);
// The unit shows the image file at path, at the image's own size, which
// becomes its size; a file that does not load is printed and changes nothing.
void setUnitImage(Unit& unit, const std::string& path);
// Places the unit and its picture at (x, y); any move order stays.
void setPosition(Unit& unit, int32_t x, int32_t y);
// A unit of the type at typeIndex (which must name one) under a newly allocated
// id, placed at (x, y); returns the id. While maxUnits are filed the id is
// taken but no unit is filed under it (unless one already was).
int32_t createUnit(int32_t typeIndex, int32_t x, int32_t y);

// A move order to (x, y), replacing any earlier one.
void setTarget(Unit& unit, int32_t x, int32_t y);
// The distance from the unit's position to its target, truncated; exact for
// any two 32-bit points.
int64_t distanceToTarget(const Unit& unit);
// One step of a move order: a unit farther from its target than its type's
// arrivalMargin + 10 jumps onto it; a nearer one stays and its order ends.
// A unit with a speed walks instead, a tick's way along the line to its
// target, and its order ends as it steps onto it. The picture is then placed
// on bounds, with or without an order. True when the order ended.
bool moveStep(Unit& unit);
// Walking at that many pixels a second (below 0 counts as 0), or jumping at 0.
void setSpeed(Unit& unit, int32_t pixelsPerSecond);

// The movement step for every unit in ascending id order, then the arrival
// function (setArriveFunction) once for each unit whose order ended, in the
// same order; the main loop runs it once per 10 ms period.
void tickUnits();
// The script function that a unit's arrival calls from now on; an empty name:
// none. A name that no function has ends the game, as a timer's does.
void setArriveFunction(const std::string& name);
// Sends units to the point: one alone, or all of them to that point, or, in a
// formation, each to its place in a square of places a unit's size apart
// centred on the point, in the units' order, row by row.
void sendUnits(const std::vector<Unit*>& sent, int32_t x, int32_t y);
void drawUnits();
