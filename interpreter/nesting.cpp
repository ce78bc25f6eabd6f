#include "interpreter/nesting.h"

#include "interpreter/errors.h"

int nestingDepth = 0;

NestingGuard::NestingGuard() {
    if (nestingDepth >= maxNestingDepth) reportError(ErrorSyntax);
    ++nestingDepth;
}
