#include "app/level_builtins.h"

#include "app/levels.h"
#include "common/level.h"
#include "interpreter/arguments.h"

int32_t gotolevel() {
    ArgumentReader args = openArguments();
    const int32_t number = args.integer();
    args.close();
    return askForLevel(number) ? 0 : -1;
}

int32_t getlevel() {
    openArguments().close();
    return currentLevel.number;
}
