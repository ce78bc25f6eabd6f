/*
 * Holds the interpreter's state, reset by assignment in place, so static references to its members
 * stay valid.
 */
#include "interpreter/state.h"

InterpreterState interp;

void resetInterpreter() { interp = InterpreterState{}; }
