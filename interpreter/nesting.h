// interpreter/nesting.h: a bound on how deeply script constructs may nest inside
// each other (parentheses, signs, calls in arguments, bodies without braces),
// counted across all running calls (interp.nestingDepth), so that no script
// exhausts the C++ stack.
#pragma once

#include "interpreter/state.h"

// Reports error 0, for a level past maxNestingDepth.
[[noreturn]] void failNesting();

// Counts one level for its lifetime; past maxNestingDepth it reports error 0.
// Inline, since every call, sign and parenthesis counts one.
struct NestingGuard {
    NestingGuard() {
        if (interp.nestingDepth >= maxNestingDepth) failNesting();
        ++interp.nestingDepth;
    }
    ~NestingGuard() { --interp.nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};
