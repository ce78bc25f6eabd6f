// bench/token_counts.cpp: counts what each benchmark program reads per item of
// work. Linked with the lexer's entry points wrapped (see CMakeLists.txt),
// so the interpreter itself runs unchanged; the timed benchmarks never carry
// the counting.
//
// Prints one line per program: name, token reads per item, tokens per item
// (a read that takes up a token again does not count: one right after a
// put-back, or one from where the read before started; this is reading each
// token of the pass once), and bytes of text those tokens cover per item.

#include <cstdio>

#include "bench/bench_programs.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"

struct TokenCount {
    int64_t reads = 0;
    int64_t tokens = 0;
    int64_t bytes = 0;
};

static TokenCount counted;
static const char* putBackAt = nullptr;     // where the last put-back left programPos
static const char* lastReadFrom = nullptr;  // where the last read started

extern "C" TokenKind __real__Z9readTokenv();
extern "C" TokenKind __real__Z13passOverTokenv();
extern "C" void __real__Z12putBackTokenv();

// One read through either entry point that reads a token.
static TokenKind countRead(TokenKind (*read)()) {
    const char* before = interp.lexer.programPos;
    bool again = before == putBackAt || before == lastReadFrom;
    putBackAt = nullptr;
    lastReadFrom = before;
    TokenKind kind = read();
    ++counted.reads;
    if (!again) {
        ++counted.tokens;
        counted.bytes += interp.lexer.programPos - before;
    }
    return kind;
}

extern "C" TokenKind __wrap__Z9readTokenv() { return countRead(__real__Z9readTokenv); }
// Readers that pass over text read through this one; inside the lexer it
// calls readToken directly, so each counts once.
extern "C" TokenKind __wrap__Z13passOverTokenv() { return countRead(__real__Z13passOverTokenv); }

extern "C" void __wrap__Z12putBackTokenv() {
    __real__Z12putBackTokenv();
    putBackAt = interp.lexer.programPos;
}

static TokenCount countRun(int32_t n) {
    counted = {};
    putBackAt = lastReadFrom = nullptr;
    runBenchProgram(n);
    return counted;
}

int main() {
    for (const BenchProgram& program : benchPrograms) {
        if (!loadBenchProgram(program)) return 1;
        // Two sizes, so that the work around the loop (the call of main, the
        // set-up statements) drops out of the difference.
        int32_t small = program.vokSize / 2, large = program.vokSize;
        TokenCount a, b;
        try {
            a = countRun(small);
            b = countRun(large);
        } catch (const ScriptError&) {
            return 1;
        }
        double items = program.items(large) - program.items(small);
        if (b.reads <= a.reads) {
            std::fprintf(stderr, "%s: no token reads counted; is readToken still an external call?\n",
                         program.name);
            return 1;
        }
        std::printf("%s %.3f %.3f %.3f\n", program.name, (b.reads - a.reads) / items,
                    (b.tokens - a.tokens) / items, (b.bytes - a.bytes) / items);
    }
    return 0;
}
