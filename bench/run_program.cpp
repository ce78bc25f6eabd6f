// bench/run_program.cpp: runs one benchmark program once, or reads one program's
// text through the lexer a number of times, and prints how many items or tokens
// that was. bench/instructions.sh runs it under valgrind to count instructions
// per item and per token: figures that a busy machine does not disturb, unlike
// the times of the benchmarks.
//
//   vok_run_program <program> <n>            runs the program with that n
//   vok_run_program --declared <program> <n>  the same after 20,000 functions
//                                             and 20,000 globals
//   vok_run_program --lex <file> <passes>    reads programs/<file> that many times
//   vok_run_program --attached <program> <n>  runs it with a debug session attached
//   vok_run_program --breakpoint <program> <n>  the same with a breakpoint set
//                                             that it never reaches

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/attached_session.h"
#include "bench/bench_programs.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"

static int lex(const char* fileName, long passes) {
    if (!loadScriptText(readProgramFile(fileName))) return 1;
    long tokens = 0;
    for (long pass = 0; pass < passes; ++pass) {
        interp.lexer.programPos = interp.lexer.programStart;
        while (readToken(), interp.lexer.keywordCode != EndOfText) ++tokens;
    }
    std::printf("%ld\n", tokens);
    return 0;
}

enum class Debugger { None, Attached, Breakpoint };

static int run(const char* name, long n, const std::string& before, Debugger debugger = Debugger::None) {
    for (const BenchProgram& program : benchPrograms) {
        if (std::strcmp(program.name, name) != 0) continue;
        if (!loadBenchProgram(program, before)) return 1;
        if (debugger != Debugger::None) attachBenchSession(debugger == Debugger::Breakpoint);
        try {
            runBenchProgram(static_cast<int32_t>(n));
        } catch (const ScriptError&) {
            return 1;
        }
        std::printf("%.0f\n", program.items(n));
        return 0;
    }
    std::fprintf(stderr, "no program %s\n", name);
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--lex") == 0) return lex(argv[2], std::atol(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--declared") == 0)
        return run(argv[2], std::atol(argv[3]), manyDeclarations());
    if (argc == 4 && std::strcmp(argv[1], "--attached") == 0)
        return run(argv[2], std::atol(argv[3]), neverCalledFunction, Debugger::Attached);
    if (argc == 4 && std::strcmp(argv[1], "--breakpoint") == 0)
        return run(argv[2], std::atol(argv[3]), neverCalledFunction, Debugger::Breakpoint);
    if (argc == 3) return run(argv[1], std::atol(argv[2]), "");
    std::fprintf(stderr, "usage: %s [--declared | --attached | --breakpoint] <program> <n> | --lex <file> <passes>\n", argv[0]);
    return 1;
}
