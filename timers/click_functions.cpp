#include "timers/click_functions.h"

#include "interpreter/statements.h"
#include "timers/timers.h"

static std::string& functionOf(MouseButton button) {
    return button == MouseButton::Left ? timers.leftClickFunction : timers.rightClickFunction;
}

void setClickFunction(MouseButton button, const std::string& name) { functionOf(button) = name; }

void runClickFunction(MouseButton button) {
    // A copy: the function may set another one for its button.
    const std::string name = functionOf(button);
    if (!name.empty()) callScriptFunction(name.c_str());
}
