// tests/unit/expression_support.h: points the interpreter at script text and
// catches what it reports, for the lexer, loader and evaluator tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "interpreter/errors.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"

// Points the lexer at a copy of the text that lives until the next call.
inline void pointLexerAt(const std::string& text) {
    static std::string held;
    held = text + std::string(textPadding, '\0');
    setProgramText(held.c_str(), text.size());
}

// Evaluates one expression from its text; globals of an earlier load stay visible.
inline int32_t evaluate(const std::string& expression) {
    pointLexerAt(expression);
    int32_t value = 0;
    evaluateExpression(value);
    return value;
}

// Runs an action that must report a script error and gives the bytes it printed.
template <class Action>
std::string reportOf(Action action) {
    testing::internal::CaptureStdout();
    bool reported = false;
    try {
        action();
    } catch (const ScriptError&) {
        reported = true;
    }
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(reported) << "no error was reported";
    return printed;
}
