#include "saves/save_builtins.h"

#include "interpreter/arguments.h"
#include "interpreter/errors.h"
#include "saves/saves.h"

int32_t savenumber() {
    ArgumentReader args = openArguments();
    const int32_t slot = args.integer();
    const int32_t value = args.integer();
    if (!isSaveSlot(slot)) reportError(ErrorParameter);
    args.close();
    return saveNumber(slot, value) ? 0 : -1;
}

int32_t loadnumber() {
    ArgumentReader args = openArguments();
    const int32_t slot = args.integer();
    if (!isSaveSlot(slot)) reportError(ErrorParameter);
    args.close();
    return savedNumber(slot);
}
