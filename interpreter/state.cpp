#include "interpreter/state.h"

InterpreterState interp;

void resetInterpreter() {
    const uint64_t statementsToLook = interp.statementsToLook;
    const uint64_t statementsLeft = interp.statementsLeft;
    interp = InterpreterState{};
    interp.statementsToLook = statementsToLook;
    interp.statementsLeft = statementsLeft;
}
