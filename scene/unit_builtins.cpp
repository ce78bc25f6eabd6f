#include "scene/unit_builtins.h"

#include "common/level.h"
#include "interpreter/arguments.h"
#include "interpreter/errors.h"
#include "scene/scene.h"
#include "scene/selection.h"
#include "scene/unit.h"

int32_t createunit() {
    ArgumentReader args = openArguments();
    int32_t typeIndex = args.integer();
    int32_t x = args.integer();
    int32_t y = args.integer();
    // createUnit indexes unitTypes without a check of its own, so the index is tested here.
    if (!unitType(typeIndex)) reportError(ErrorParameter);
    int32_t id = createUnit(typeIndex, x, y);
    args.close();
    return id;
}

int32_t moveunit() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t x = args.integer();
    int32_t y = args.integer();
    // A pending order survives: a unit of the built-in type placed 16 or more pixels from its
    // target jumps onto it at the next movement step.
    setPosition(unitById(id), x, y);
    args.close();
    return 0;
}

int32_t getunitx() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    args.close();
    return unitById(id).bounds.x;
}

int32_t getunity() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    args.close();
    return unitById(id).bounds.y;
}

int32_t getlastcreatedunit() {
    openArguments().close();
    // Default units filed by moveunit or the getters take no id, so they leave this unchanged.
    return scene.unitIds.last;
}

int32_t deleteunit() {
    ArgumentReader args = openArguments();
    deleteUnit(args.integer());
    args.close();
    return 0;
}

int32_t getselectedcount() {
    openArguments().close();
    return static_cast<int32_t>(scene.selectedUnits.size());
}

int32_t isunitselected() {
    ArgumentReader args = openArguments();
    const Unit* unit = findUnit(args.integer());
    args.close();
    return unit && isSelected(*unit) ? 1 : 0;
}

int32_t isunitmoving() {
    ArgumentReader args = openArguments();
    const Unit* unit = findUnit(args.integer());
    args.close();
    return unit && unit->order != 0 ? 1 : 0;
}

int32_t setunitspeed() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t speed = args.integer();
    if (Unit* unit = filedUnit(id)) setSpeed(*unit, speed);
    args.close();
    return 0;
}

int32_t setarrivefunc() {
    ArgumentReader args = openArguments();
    setArriveFunction(args.token());
    args.close();
    return 0;
}

int32_t getarrivedunit() {
    openArguments().close();
    return scene.arrivedUnit;
}

int32_t setformation() {
    ArgumentReader args = openArguments();
    scene.formation = args.integer() != 0;
    args.close();
    return 0;
}

int32_t setunitimage() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    std::string fileName = args.token();
    if (Unit* unit = filedUnit(id)) setUnitImage(*unit, currentLevel.folder + fileName);
    args.close();
    return 0;
}
