#include "timers/frame_function.h"

#include "interpreter/statements.h"
#include "timers/timers.h"

void setFrameFunction(const std::string& name) { timers.frameFunction = name; }

void runFrameFunction() {
    // A copy: the function may set another one.
    const std::string name = timers.frameFunction;
    if (!name.empty()) callScriptFunction(name.c_str());
}
