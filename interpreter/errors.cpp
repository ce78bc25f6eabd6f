#include "interpreter/errors.h"

const char* const errorMessages[errorMessageCount] = {};

void reportError(int code) { throw ScriptError{code}; }
