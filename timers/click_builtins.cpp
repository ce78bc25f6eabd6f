/*
 * Stores one name token as the left or right button's click function; the name is stored before
 * close() runs.
 */
#include "timers/click_builtins.h"

#include "interpreter/arguments.h"
#include "timers/click_functions.h"

static int32_t setFunctionOf(MouseButton button) {
    ArgumentReader args = openArguments();
    setClickFunction(button, args.token());
    args.close();
    return 0;
}

int32_t setclickfunc() { return setFunctionOf(MouseButton::Left); }
int32_t setrightclickfunc() { return setFunctionOf(MouseButton::Right); }
