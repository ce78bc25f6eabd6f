// interpreter/nesting.h: a bound on how deeply script constructs may nest inside
// each other (parentheses, signs, calls in arguments, bodies without braces),
// counted across all running calls (interp.nestingDepth), so that no script
// exhausts the C++ stack.
#pragma once

#include "interpreter/state.h"

// Counts one level for its lifetime; past maxNestingDepth it reports error 0.
struct NestingGuard {
    NestingGuard();
    ~NestingGuard() { --interp.nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};
