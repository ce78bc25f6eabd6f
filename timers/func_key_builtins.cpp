/*
 * Reads the arguments of each built-in from the script in their written order and hands them to
 * the functions that keep the key bindings.
 */
#include "timers/func_key_builtins.h"

#include "interpreter/arguments.h"
#include "timers/func_keys.h"
#include "timers/timers.h"

int32_t addexectfunckey() {
    ArgumentReader args = openArguments();
    args.integer();  // evaluated for its side effects only
    const int32_t code = args.integer();
    const std::string name = args.token();
    addKeyBinding(code, name);
    args.close();
    return 0;
}

int32_t getcurrentkey() {
    openArguments().close();
    // runKeyBindings() sets this before each bound function it calls.
    return timers.currentKey;
}

int32_t changefunckey() {
    ArgumentReader args = openArguments();
    const int32_t code = args.integer();
    // Separate locals fix the reading order, which C++ leaves open between the arguments of one
    // call.
    const std::string oldName = args.token();
    const std::string newName = args.token();
    renameKeyBindings(code, oldName, newName);
    args.close();
    return 0;
}

int32_t deletefunckey() {
    ArgumentReader args = openArguments();
    const int32_t code = args.integer();
    const std::string name = args.token();
    removeKeyBinding(code, name);
    args.close();
    return 0;
}
