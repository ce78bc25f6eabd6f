#include "app/gamepad_builtins.h"

#include "app/gamepads.h"
#include "interpreter/arguments.h"

int32_t getpadcount() {
    openArguments().close();
    return padCount();
}

int32_t ispadbuttondown() {
    ArgumentReader args = openArguments();
    int32_t pad = args.integer();
    int32_t button = args.integer();
    args.close();
    return padButtonDown(pad, button) ? 1 : 0;
}

int32_t getpadaxis() {
    ArgumentReader args = openArguments();
    int32_t pad = args.integer();
    int32_t axis = args.integer();
    args.close();
    return padAxis(pad, axis);
}
