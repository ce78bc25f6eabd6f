#include "scene/unit_builtins.h"

#include "interpreter/arguments.h"
#include "interpreter/errors.h"
#include "scene/scene.h"
#include "scene/unit.h"

int32_t createunit() {
    openArguments();
    int32_t typeIndex = intArgument();
    skipSeparator();
    int32_t x = intArgument();
    skipSeparator();
    int32_t y = intArgument();
    if (!unitType(typeIndex)) reportError(ErrorParameter);
    int32_t id = createUnit(typeIndex, x, y);
    closeArguments();
    return id;
}

int32_t moveunit() {
    openArguments();
    int32_t id = intArgument();
    skipSeparator();
    int32_t x = intArgument();
    skipSeparator();
    int32_t y = intArgument();
    setPosition(unitById(id), x, y);
    closeArguments();
    return 0;
}

int32_t getunitx() {
    openArguments();
    int32_t id = intArgument();
    closeArguments();
    return unitById(id).bounds.x;
}

int32_t getunity() {
    openArguments();
    int32_t id = intArgument();
    closeArguments();
    return unitById(id).bounds.y;
}

int32_t getlastcreatedunit() {
    openArguments();
    closeArguments();
    return scene.unitIds.last;
}
