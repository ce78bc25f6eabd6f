// The nesting bound over every construct that recurses in the interpreter: the
// deepest nesting it accepts lies at the bound, anything deeper is a "Syntax
// error" however deep it goes, and the deepest accepted nesting runs in a small
// part of the main thread's stack, in the sanitizer build too.
#include <pthread.h>
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "interpreter/nesting.h"
#include "script_run.h"

namespace {

// One construct nested `count` times in a script whose main() prints what
// the innermost level computes.
struct Construct {
    const char* name;
    int levelsEach;  // nesting levels that one repetition takes
    std::function<std::string(int count)> script;
    std::function<std::string(int count)> output;
};

std::string seven(int) { return "7"; }

const Construct constructs[] = {
    {"parentheses", 1,
     [](int n) { return "int main() { print(" + repeated("(", n) + "7" + repeated(")", n) + "); }"; }, seven},
    {"signs", 2,
     [](int n) { return "int main() { print(" + repeated("-(", n) + "7" + repeated(")", n) + "); }"; },
     [](int n) { return n % 2 ? "-7" : "7"; }},
    {"assignment chain", 1,
     [](int n) { return "int x; int main() { x " + repeated("= x ", n) + "= 7; print(x); }"; }, seven},
    {"built-in calls in arguments", 1,
     [](int n) { return "int main() { print(" + repeated("getimagex(", n) + "0" + repeated(")", n) + "); }"; },
     [](int) { return "0"; }},
    {"built-ins of several arguments in arguments", 1,
     [](int n) {
         return "int main() { " + repeated("createtext(\"t\", ", n) + "0" + repeated(", 0, 0, 0)", n) +
                "; print(7); }";
     },
     seven},
    {"script-function calls in arguments", 1,
     [](int n) {
         return "int f(int a) { return a + 1; } int main() { print(" + repeated("f(", n) + "0" +
                repeated(")", n) + "); }";
     },
     [](int n) { return std::to_string(n); }},
    {"unbraced if bodies", 1,
     [](int n) { return "int main() { " + repeated("if 1 ", n) + "print(7); }"; }, seven},
    {"braced if bodies", 1,
     [](int n) { return "int main() { " + repeated("if 1 { ", n) + "print(7); " + repeated("} ", n) + "}"; },
     seven},
    {"unbraced for bodies", 1,
     [](int n) { return "int main() { " + repeated("for (; 1; ) ", n) + "{ print(7); end; } }"; }, seven},
    {"unbraced do bodies", 1,
     [](int n) { return "int main() { " + repeated("do ", n) + "{ print(7); end; } }"; }, seven},
};

bool runsTo(const Construct& c, int count) {
    ScriptRun run = runScript(c.script(count));
    return run.loaded && (run.errorCode == -1) && run.output == c.output(count);
}

// The largest count that runs, searched down from the bound itself.
int deepestAccepted(const Construct& c) {
    for (int count = maxNestingDepth / c.levelsEach; count > 0; --count)
        if (runsTo(c, count)) return count;
    return 0;
}

// ---- stack use ----------------------------------------------------------------

constexpr size_t mainStackSize = size_t{8} << 20;  // the default main-thread stack
constexpr unsigned char untouched = 0xA5;

struct StackRun {
    std::function<void()> work;
};

void* runOnStack(void* run) {
    static_cast<StackRun*>(run)->work();
    return nullptr;
}

// Reads bytes that the thread's frames (and the sanitizer's red zones) left.
__attribute__((no_sanitize("address"))) size_t untouchedBytes(const unsigned char* stack, size_t size) {
    size_t count = 0;
    while (count < size && stack[count] == untouched) ++count;
    return count;
}

// The bytes of stack that `work` used, on a thread whose stack is as large as
// the main thread's and painted beforehand; the thread's own set-up (its
// descriptor and thread-local storage live in that stack too) is measured
// with no work and taken off.
size_t stackUsedBy(std::function<void()> work) {
    auto used = [](std::function<void()> w) {
        void* stack = mmap(nullptr, mainStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(stack, MAP_FAILED);
        std::memset(stack, untouched, mainStackSize);
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstack(&attributes, stack, mainStackSize);
        StackRun run{std::move(w)};
        pthread_t thread;
        EXPECT_EQ(pthread_create(&thread, &attributes, runOnStack, &run), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        size_t bytes = mainStackSize - untouchedBytes(static_cast<unsigned char*>(stack), mainStackSize);
        munmap(stack, mainStackSize);
        return bytes;
    };
    size_t base = used([] {});
    return used(std::move(work)) - base;
}

}  // namespace

// The deepest nesting of each construct is as deep as the bound allows (less
// the few levels that main's call, its body and print take), and one level
// more is a "Syntax error" with nothing of the innermost level run.
TEST(Nesting, EveryConstructIsAcceptedUpToTheBound) {
    for (const Construct& c : constructs) {
        SCOPED_TRACE(c.name);
        int deepest = deepestAccepted(c);
        EXPECT_GE(deepest * c.levelsEach, maxNestingDepth - 4);
        ScriptRun past = runScript(c.script(deepest + 1));
        EXPECT_EQ(past.errorCode, ErrorSyntax);
        EXPECT_NE(past.output.find("\nSyntax error in line 0\n"), std::string::npos) << past.output;
        EXPECT_EQ(interp.nestingDepth, 0);
    }
}

// Far past the bound the report comes at the bound: the stack never grows with
// the text.
TEST(Nesting, FarPastTheBoundIsASyntaxError) {
    for (const Construct& c : constructs) {
        SCOPED_TRACE(c.name);
        ScriptRun run = runScript(c.script(200000 / c.levelsEach));
        EXPECT_EQ(run.errorCode, ErrorSyntax);
        EXPECT_NE(run.output.find("\nSyntax error in line 0\n"), std::string::npos);
    }
}

// The levels of all running calls count together: parentheses as deep as a
// function called from main() may hold them are too deep for it inside a
// recursion.
TEST(Nesting, LevelsOfRunningCallsAddUp) {
    auto script = [](int parentheses, int recursion) {
        return "int f(int n) { if n { return f(n - 1); } return " + repeated("(", parentheses) + "7" +
               repeated(")", parentheses) + "; } int main() { print(f(" + std::to_string(recursion) + ")); }";
    };
    const Construct inACall{"parentheses in a call", 1, [&](int n) { return script(n, 0); }, seven};
    int deepest = deepestAccepted(inACall);
    EXPECT_GE(deepest, maxNestingDepth - 6);
    EXPECT_EQ(runScript(script(deepest, 40)).errorCode, ErrorSyntax);
    EXPECT_EQ(runScript(script(deepest - 3 * 40, 40)).output, "7");
}

// "Well within the main thread's stack": the deepest accepted nesting of every
// construct uses at most a quarter of it, here and in the sanitizer build.
TEST(Nesting, TheDeepestNestingUsesLittleOfTheMainThreadsStack) {
    constexpr size_t budget = mainStackSize / 4;
    for (const Construct& c : constructs) {
        SCOPED_TRACE(c.name);
        int deepest = deepestAccepted(c);
        std::string script = c.script(deepest);
        size_t bytes = stackUsedBy([&] { EXPECT_TRUE(runsTo(c, deepest)); });
        std::printf("%-45s %4d levels  %8zu bytes of stack  %5zu per level\n", c.name, deepest * c.levelsEach, bytes,
                    bytes / static_cast<size_t>(deepest * c.levelsEach));
        EXPECT_LE(bytes, budget);
    }
}
