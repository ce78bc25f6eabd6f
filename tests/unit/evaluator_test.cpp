#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "expression_support.h"
#include "script_run.h"
#include "interpreter/evaluator.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"
#include "interpreter/nesting.h"
#include "interpreter/statements.h"
#include "interpreter/variables.h"

TEST(Evaluator, ValuesAndWhereTheyEnd) {
    ASSERT_TRUE(loadScriptText("int x;"));
    storeVariable("x", 5);
    struct Case {
        const char* expression;
        int32_t value;
        const char* rest;  // the text from the token that ended the expression
    };
    // Arithmetic wraps at 32 bits and division truncates toward zero: 46341 * 46341 is 2147488281,
    // and less 4294967296 that is -2147479015. A literal keeps its low 32 bits, so 4294967297
    // gives 1, while the long row of nines gives -1, as the largest 64-bit value does when cut.
    // Character codes are signed bytes: 0xC8 is 200, read as -56. Comparisons do not chain, so 1 <
    // 2 < 3 stops at the second sign. A lone semicolon gives 0 and is consumed.
    const Case cases[] = {
        {"7 / 2;", 3, ";"},
        {"-7 / 2;", -3, ";"},
        {"-7 % 2;", -1, ";"},
        {"7 % -2;", 1, ";"},
        {"2 + 3 * 4;", 14, ";"},
        {"(2 + 3) * 4;", 20, ";"},
        {"- (2 + 3);", -5, ";"},
        {"10 - 4 - 3, 1", 3, ", 1"},
        {"100 / 10 / 5)", 2, ")"},
        {"2147483647 + 1;", INT32_MIN, ";"},
        {"-2147483648 - 1;", INT32_MAX, ";"},
        {"-2147483648 / -1;", INT32_MIN, ";"},
        {"-2147483648 % -1;", 0, ";"},
        {"46341 * 46341;", -2147479015, ";"},
        {"65536 * 65536;", 0, ";"},
        {"1 < 2;", 1, ";"},
        {"2 <= 1;", 0, ";"},
        {"3 > 2;", 1, ";"},
        {"2 >= 2;", 1, ";"},
        {"5 == 5;", 1, ";"},
        {"5 != 5;", 0, ";"},
        {"1 + 1 == 2 * 1;", 1, ";"},
        {"1 < 2 < 3;", 1, "< 3;"},
        {"3 ^ 2;", 3, "^ 2;"},
        {"1 = 2;", 1, "= 2;"},
        {"'A';", 65, ";"},
        {"'\xC8';", -56, ";"},
        {"''' + ' ';", 39 + 32, ";"},
        {"4294967297;", 1, ";"},
        {"2147483648;", INT32_MIN, ";"},
        {"99999999999999999999;", -1, ";"},
        {"12ab;", 12, ";"},
        {"();", 0, ";"},
        {"(1 + );", 1, ";"},
        {"+5;", 5, ";"},
        {" ; x", 0, " x"},
        {"(1 +\r\n 2)\r\n", 3, ""},
        // The token after a variable that could be assigned to is the one that
        // a read, a put back and a second read give: past a blank line, and
        // into a string literal. After an operand elsewhere it is the first
        // read's.
        {"x\r\n\r\n+ 1;", 6, ";"},
        {"1 + x\r\n\r\n+ 1;", 6, "\r\n+ 1;"},
        {"x \"ab\";", 5, "b\";"},
        {"x\r\n\r\n= 1;", 5, "= 1;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(c.expression), c.value) << c.expression;
        // programPos points into the copy that evaluate() holds until its next call, so the rest
        // is compared before another expression is evaluated.
        EXPECT_STREQ(interp.lexer.programPos, c.rest) << c.expression;
    }
}

TEST(Evaluator, AssignmentsAndVariables) {
    ASSERT_TRUE(loadScriptText("int x, y, z;"));
    EXPECT_EQ(evaluate("x = y = 5;"), 5);
    EXPECT_EQ(readVariable("x"), 5);
    EXPECT_EQ(readVariable("y"), 5);
    EXPECT_EQ(evaluate("X == 5;"), 1);  // compared, not assigned; names are not case-sensitive
    EXPECT_EQ(evaluate("x == 4;"), 0);
    EXPECT_EQ(readVariable("x"), 5);
    // The parenthesized assignment stores 2 in y and also yields 2; x is still 5 from the chained
    // assignment, so z becomes 2 * 5 + 1 = 11.
    EXPECT_EQ(evaluate("z = (y = 2) * x + 1;"), 11);
    EXPECT_EQ(readVariable("y"), 2);
    EXPECT_EQ(readVariable("z"), 11);
    EXPECT_EQ(evaluate("x <= z;"), 1);
    EXPECT_FALSE(variableExists("w"));
}

TEST(Evaluator, LocalsOfTheRunningCallComeFirst) {
    ASSERT_TRUE(loadScriptText("int x, y;"));
    storeVariable("x", 1);
    interp.calls.locals[0] = VarRecord{"x", 10};  // the caller's
    interp.calls.locals[1] = VarRecord{"x", 20};
    interp.calls.locals[2] = VarRecord{"x", 30};  // hidden by nothing newer
    interp.calls.locals[3] = VarRecord{"", 40};    // an argument not yet named
    interp.calls.localTop = 4;
    pushCallFrame(0, nullptr);
    pushCallFrame(1, nullptr);
    EXPECT_EQ(evaluate("x;"), 30);
    EXPECT_EQ(evaluate("x = 31;"), 31);
    EXPECT_EQ(interp.calls.locals[2].value, 31);
    EXPECT_EQ(evaluate("y = 2;"), 2);
    popCallFrame();
    popCallFrame();  // outside any call only the globals are seen
    EXPECT_EQ(evaluate("x;"), 1);
    interp.calls.localTop = 0;
    EXPECT_EQ(interp.calls.locals[0].value, 10);
}

TEST(Evaluator, ErrorsReportTheirPlace) {
    ASSERT_TRUE(loadScriptText("int x;"));
    struct Case {
        const char* expression;
        const char* report;
    };
    // The shown text ends with the character at the error position and reaches back at most 20
    // characters, or to a line break if one is nearer. The sum ending in "(6" is 26 characters
    // long, so its first six are dropped.
    const Case cases[] = {
        {"", "\nвыражение отсутствует in line 0\n"},
        {"\r\n\r\nx", "\nвыражение отсутствует in line 1\n\n\r"},
        {"\"\";", "\nвыражение отсутствует in line 0\n\"\";"},
        {"x = 1 / 0;", "\nX/0 Delenie na NULL in line 0\nx = 1 / 0;"},
        {"x = 5 % (2 - 2);", "\nX/0 Delenie na NULL in line 0\nx = 5 % (2 - 2);"},
        {"nothing + 1", "\nNone variable in line 0\nnothing "},
        {"w = 3;", "\nNone variable in line 0\nw "},
        {"x = 1 +\r\n  nothing;", "\nNone variable in line 1\n\n  nothing;"},
        {"(1 + 2;", "\nWaiting '()' in line 0\n(1 + 2;"},
        {"x = 1 + 2 + 3 + 4 + 5 + (6", "\nWaiting '()' in line 0\n+ 2 + 3 + 4 + 5 + (6"},  // the ending NUL is not shown
        {"'a", "\nWaiting closing '\"' in line 0\n'a"},
        {"'", "\nWaiting closing '\"' in line 0\n'"},
        {"- -1;", "\nSyntax error in line 0\n- -1"},
        {"1 + ;", "\nSyntax error in line 0\n1 + ;"},
        {"x = if;", "\nSyntax error in line 0\nx = if;"},
        {"\"text\" + 1;", "\nSyntax error in line 0\n\"text\" "},
        {"{ 1 }", "\nSyntax error in line 0\n{ "},
        {"1 * 2 +\r\n\r\n3", "\nSyntax error in line 2\n\n\r"},
    };
    for (const Case& c : cases) {
        // x is set anew for each case, so a 7 afterwards proves that a failing right-hand side,
        // such as 1 / 0, stops the assignment before it stores.
        storeVariable("x", 7);
        EXPECT_EQ(reportOf([&] { evaluate(c.expression); }), c.report) << c.expression;
        EXPECT_EQ(interp.lastError.text, c.report) << c.expression;
        EXPECT_EQ(readVariable("x"), 7) << c.expression;  // nothing was stored
    }
}

TEST(Evaluator, NestingIsBounded) {
    ASSERT_TRUE(loadScriptText("int x;"));
    struct Case {
        std::string atTheBound;
        std::string pastIt;
    };
    // Each parenthesis, each minus sign and each assignment takes one level. A "-(" therefore
    // takes two, so half the bound of them fills it, and the minus of the inner "-1" is the one
    // level too many.
    const Case cases[] = {
        {repeated("(", maxNestingDepth) + "1" + repeated(")", maxNestingDepth) + ";",
         repeated("(", maxNestingDepth + 1) + "1" + repeated(")", maxNestingDepth + 1) + ";"},
        {repeated("-(", maxNestingDepth / 2) + "1" + repeated(")", maxNestingDepth / 2) + ";",
         repeated("-(", maxNestingDepth / 2) + "-1" + repeated(")", maxNestingDepth / 2) + ";"},
        {repeated("x = ", maxNestingDepth) + "1;", repeated("x = ", maxNestingDepth + 1) + "1;"},
    };
    for (const Case& c : cases) {
        evaluate(c.atTheBound);
        EXPECT_STREQ(interp.lexer.programPos, ";");
        EXPECT_NE(reportOf([&] { evaluate(c.pastIt); }).find("\nSyntax error in line 0\n"), std::string::npos);
        // The depth has to return to 0 even when the error leaves by an exception; a leftover
        // count would give every later expression less room.
        EXPECT_EQ(interp.nestingDepth, 0);
    }
}

TEST(Evaluator, NamesAreBuiltinsThenFunctionsThenVariables) {
    // putch and f are declared as variables too, so the same name can mean either thing and the
    // token after it decides: "=" assigns the variable, "(" makes the call.
    ASSERT_TRUE(loadScriptText("int putch, f;\r\nint f() { return 9; }\r\ng() { return 1; }\r\n"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(evaluate("PutCh(65) + 1;"), 66);
    // The capture has to end here, before reportOf() starts its own below, because gtest allows
    // one stdout capture at a time.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "66");  // putch takes the whole expression
    EXPECT_EQ(evaluate("putch = 3;"), 3);
    EXPECT_EQ(readVariable("putch"), 3);
    EXPECT_EQ(evaluate("f = 4;"), 4);
    EXPECT_EQ(evaluate("f() * 2;"), 18);
    EXPECT_EQ(readVariable("f"), 4);
    // g was written without a return type and is not found as a function, so its name is looked up
    // as a variable and fails.
    EXPECT_EQ(reportOf([] { evaluate("g();"); }), "\nNone variable in line 0\ng(");
}
