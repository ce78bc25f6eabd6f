#include "timers/frame_builtins.h"

#include "interpreter/arguments.h"
#include "timers/frame_function.h"

int32_t setframefunc() {
    ArgumentReader args = openArguments();
    setFrameFunction(args.token());
    args.close();
    return 0;
}
