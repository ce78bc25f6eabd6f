#include "timers/func_key_builtins.h"

#include "interpreter/arguments.h"
#include "timers/func_keys.h"
#include "timers/timers.h"

int32_t addexectfunckey() {
    openArguments();
    intArgument();  // evaluated for its side effects only
    skipSeparator();
    const int32_t code = intArgument();
    skipSeparator();
    const std::string name = tokenArgument();
    addKeyBinding(code, name);
    closeArguments();
    return 0;
}

int32_t getcurrentkey() {
    openArguments();
    closeArguments();
    return timers.currentKey;
}

int32_t changefunckey() {
    openArguments();
    const int32_t code = intArgument();
    skipSeparator();
    const std::string oldName = tokenArgument();
    skipSeparator();
    const std::string newName = tokenArgument();
    renameKeyBindings(code, oldName, newName);
    closeArguments();
    return 0;
}

int32_t deletefunckey() {
    openArguments();
    const int32_t code = intArgument();
    skipSeparator();
    const std::string name = tokenArgument();
    removeKeyBinding(code, name);
    closeArguments();
    return 0;
}
