// bench/token_counts.cpp: counts what each benchmark program reads per item of
// work. Linked with a build of the interpreter of its own, whose token reads
// and put-backs call the counters below (VOK_COUNT_TOKEN_READS, see
// CMakeLists.txt), so the interpreter is otherwise the same code as in the
// timed benchmarks, which never carry the counting.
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

// Readers that pass over text read through readToken too, so each read
// counts once.
void countTokenRead(const char* from) {
    bool again = from == putBackAt || from == lastReadFrom;
    putBackAt = nullptr;
    lastReadFrom = from;
    ++counted.reads;
    if (!again) {
        ++counted.tokens;
        counted.bytes += interp.lexer.programPos - from;
    }
}

void countPutBack() { putBackAt = interp.lexer.programPos; }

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
            std::fprintf(stderr, "%s: no token reads counted\n", program.name);
            return 1;
        }
        std::printf("%s %.3f %.3f %.3f\n", program.name, (b.reads - a.reads) / items,
                    (b.tokens - a.tokens) / items, (b.bytes - a.bytes) / items);
    }
    return 0;
}
