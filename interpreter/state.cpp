#include "interpreter/state.h"

InterpreterState interp;

void resetInterpreter() {
    const uint64_t statementsToLook = interp.statementsToLook;
    const uint64_t statementsLeft = interp.statementsLeft;
    const uint64_t nameTableChanges = interp.nameTableChanges;
    interp = InterpreterState{};
    interp.statementsToLook = statementsToLook;
    interp.statementsLeft = statementsLeft;
    interp.nameTableChanges = nameTableChanges;
}
