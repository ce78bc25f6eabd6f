/*
 * Reports too deep nesting as a syntax error, before NestingGuard counts the level.
 */
#include "interpreter/nesting.h"

#include "interpreter/errors.h"

void failNesting() { reportError(ErrorSyntax); }
