// The built-in calling convention and the console built-ins, from script text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interpreter/arguments.h"
#include "interpreter/builtins.h"
#include "interpreter/lexer.h"
#include "script_run.h"

namespace {

struct Case {
    const char* body;  // the body of main()
    const char* input;
    const char* output;
};

std::string inMain(const std::string& body) { return "int x; int main() {\r\n" + body + "\r\n}\r\n"; }

void expectOutputs(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        ScriptRun run = runScript(inMain(c.body), c.input);
        EXPECT_TRUE(run.loaded) << c.body;
        EXPECT_EQ(run.errorCode, -1) << c.body;
        EXPECT_EQ(run.output, c.output) << c.body;
    }
}

struct ErrorCase {
    const char* body;
    int code;
    const char* output;  // written before the error was found
};

void expectErrors(std::initializer_list<ErrorCase> cases) {
    for (const ErrorCase& c : cases) {
        ScriptRun run = runScript(inMain(c.body));
        EXPECT_TRUE(run.loaded) << c.body;
        EXPECT_EQ(run.errorCode, c.code) << c.body;
        EXPECT_EQ(run.output.substr(0, std::strlen(c.output)), c.output) << c.body;
    }
}

// Reads arguments of a standard built-in from `text`, which starts after its name.
struct ArgumentText {
    std::string text;
    explicit ArgumentText(const char* source) : text(std::string(source) + std::string(textPadding, '\0')) {
        setProgramText(text.c_str(), std::strlen(source));
    }
};

int errorOf(void (*read)()) {
    try {
        testing::internal::CaptureStdout();
        read();
    } catch (const ScriptError& error) {
        testing::internal::GetCapturedStdout();
        return error.code;
    }
    testing::internal::GetCapturedStdout();
    return -1;
}

}  // namespace

TEST(BuiltinTable, NamesInTableOrder) {
    EXPECT_EQ(findBuiltin("getche"), 0);
    EXPECT_EQ(findBuiltin("getnum"), 4);
    EXPECT_EQ(findBuiltin("exitgame"), 22);
    EXPECT_EQ(findBuiltin("getlastcreatedunit"), 39);
    EXPECT_EQ(findBuiltin("Print"), -1);
    EXPECT_EQ(findBuiltin(""), -1);
}

TEST(ArgumentConvention, StandardReading) {
    // The separator is not looked at; one blank line before an argument or after
    // the ")" is passed over.
    for (const char* source : {"(1, 2) ;", "(1; 2) ;", "(1 x 2);", "(\r\n\r\n1,\r\n\r\n2)\r\n\r\n;", "(1,\n\n2)\n\n;"}) {
        ArgumentText text(source);
        ArgumentReader args = openArguments();
        EXPECT_EQ(args.integer(), 1) << source;
        EXPECT_EQ(args.integer(), 2) << source;
        args.close();
        readToken();
        EXPECT_TRUE(tokenIs(';')) << source;
    }
    ArgumentText text("(\"Some Text\", Name, 12ab)");
    ArgumentReader args = openArguments();
    EXPECT_EQ(args.token(), "Some Text");
    EXPECT_EQ(args.token(), "name");
    EXPECT_EQ(args.token(), "12ab");
    args.close();
}

TEST(ArgumentConvention, Errors) {
    ArgumentText noOpening(" 1)");
    EXPECT_EQ(errorOf([] { openArguments(); }), ErrorWaitingParenthesis);
    ArgumentText twoBlankLines("(\r\n\r\n\r\n1)");
    EXPECT_EQ(errorOf([] { openArguments().integer(); }), ErrorNoExpression);
    ArgumentText noClosing("(1;");
    EXPECT_EQ(errorOf([] {
                  ArgumentReader args = openArguments();
                  args.integer();
                  args.close();
              }),
              ErrorWaitingParenthesis);
}

TEST(ConsoleBuiltins, Output) {
    expectOutputs({
        {"print(\"A\"); print(5);", "", "\nA5"},
        {"puts(\"A\"); puts(\"\");", "", "A\n\n"},
        {"PRINT(\"Mixed Case\");", "", "\nMixed Case"},
        {"print(-2147483647 - 1);", "", "-2147483648"},
        {"print(\r\n\r\n7);", "", "7"},
        // putch writes a number, and its expression goes on past the parentheses.
        {"x = putch(65); print(x);", "", "6565"},
        {"x = putch(1) + 2; print(x);", "", "33"},
    });
}

TEST(ConsoleBuiltins, Errors) {
    expectErrors({
        {"puts(5);", ErrorClosingQuote, ""},
        {"puts \"A\";", ErrorWaitingParenthesis, ""},
        {"print 1;", ErrorWaitingParenthesis, ""},
        // The text is written before the ")" and the ";" are looked at.
        {"puts(\"A\";", ErrorWaitingParenthesis, "A\n"},
        {"print(1;", ErrorWaitingParenthesis, "1"},
        {"x = print(1) + 1;", ErrorSemicolon, "1"},
        {"x = puts(\"A\") + 1;", ErrorSemicolon, "A\n"},
        {"print(\"A\")\r\n\r\n;", ErrorSemicolon, "\nA"},
        // With no ")" left in the text, getche and getnum stop at its end.
        {"x = getche(;", ErrorSemicolon, ""},
        {"x = getnum(;", ErrorSemicolon, ""},
    });
}

TEST(ConsoleBuiltins, Input) {
    expectOutputs({
        // getche: one byte, signed; -1 at the end of the input. The text up to
        // the next ")" is passed over raw.
        {"print(getche()); print(getche(no such names));\r\nprint(getche());", "A\xC8", "65-56-1"},
        // getnum: the number at the start of each line; 0 without one.
        {"print(getnum()); print(getnum()); print(getnum()); print(getnum()); print(getnum());", "42abc\n-7\n\n  +12 3",
         "42-70120"},
        // Formed in 64 bits, saturating; the low 32 bits are the value.
        {"print(getnum()); print(getnum()); print(getnum()); print(getnum());",
         "4294967297\n2147483648\n99999999999999999999\n-99999999999999999999\n", "1-2147483648-10"},
        {"print(getnum()); print(getnum());", "-\nx5\n", "00"},
    });
    // A line longer than any buffer is read whole: the next call reads the next line.
    std::string longLine = "123" + std::string(100000, ' ') + "9\n8\n";
    ScriptRun run = runScript(inMain("print(getnum()); print(getnum());"), longLine);
    EXPECT_EQ(run.output, "1238");
}
