#include "interpreter/nesting.h"

#include "interpreter/errors.h"

NestingGuard::NestingGuard() {
    if (interp.nestingDepth >= maxNestingDepth) reportError(ErrorSyntax);
    ++interp.nestingDepth;
}
