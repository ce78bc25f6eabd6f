// interpreter/nesting.h: a bound on how deeply script constructs may nest inside
// each other (parentheses, signs, calls in arguments, bodies without braces),
// counted across all running calls, so that no script exhausts the C++ stack.
#pragma once

constexpr int maxNestingDepth = 1000;

extern int nestingDepth;

// Counts one level for its lifetime; past the bound it reports error 0.
struct NestingGuard {
    NestingGuard();
    ~NestingGuard() { --nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};
