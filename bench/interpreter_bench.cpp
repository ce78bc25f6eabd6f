// bench/interpreter_bench.cpp: interpreter throughput. For every program of
// bench_programs: Vok running its text (Vok/<name>), the Lua 5.4 version as a
// process (Lua/<name>, written as a Lua programmer writes it, with locals; and
// LuaGlobals/<name>, the same with its counters in globals, where there is one),
// and readToken alone over the program's text (Lex/<name>), which with the
// program's token count gives the floor no run can beat: reading each of its
// tokens once per pass. Lex/level reads a realistic game script.
// Vok/locals/declared runs the locals program after 20,000 function and 20,000
// global declarations, which reading its names must not notice.
// After the runs a table gives per item: Vok, Lua, Vok / Lua, the floor and
// Vok / floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/bench_programs.h"
#include "bench/lua_reference.h"
#include "bench/reporting.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"

namespace {

// What vok_token_counts measured for one program, per item.
struct ProgramCounts {
    double reads = 0;   // calls of readToken
    double tokens = 0;  // tokens of the pass, each once
    double bytes = 0;   // text those tokens cover
};

std::map<std::string, ProgramCounts> programCounts;

// Nanoseconds per item (per token for Lex/), by benchmark name.
std::map<std::string, double> nanosecondsPerItem;

bool readProgramCounts() {
    FILE* output = popen(VOK_TOKEN_COUNTS, "r");
    if (!output) return false;
    char name[64];
    ProgramCounts counts;
    while (std::fscanf(output, "%63s %lf %lf %lf", name, &counts.reads, &counts.tokens, &counts.bytes) == 4)
        programCounts[name] = counts;
    return pclose(output) == 0;
}

void runVok(benchmark::State& state, const BenchProgram& program, const std::string& before) {
    if (!loadBenchProgram(program, before)) {
        state.SkipWithError("the program does not load");
        return;
    }
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(runBenchProgram(program.vokSize));
        } catch (const ScriptError&) {
            state.SkipWithError("script error");
            break;
        }
    }
    double items = program.items(program.vokSize) * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(items));
    state.SetBytesProcessed(static_cast<int64_t>(items * programCounts[program.name].bytes));
}

void runLua(benchmark::State& state, const BenchProgram& program, const std::string& stem) {
    for (auto _ : state) {
        LuaRun run = runLuaProgram(stem, program.luaSize);
        if (!run.ok) {
            state.SkipWithError("lua5.4 did not run the program");
            break;
        }
        state.SetIterationTime(run.seconds);
    }
    state.SetItemsProcessed(
        static_cast<int64_t>(program.items(program.luaSize) * static_cast<double>(state.iterations())));
}

// One iteration reads every token of the text once, from its start to its end.
void lexText(benchmark::State& state, const std::string& text) {
    if (!loadScriptText(text)) {
        state.SkipWithError("the text does not load");
        return;
    }
    int64_t tokens = 0;
    for (auto _ : state) {
        interp.lexer.programPos = interp.lexer.programStart;
        while (readToken(), interp.lexer.keywordCode != EndOfText) ++tokens;
    }
    state.SetItemsProcessed(tokens);
    const LexerState& lexer = interp.lexer;
    state.SetBytesProcessed(static_cast<int64_t>(lexer.programEnd - lexer.programStart) * state.iterations());
}

// Both languages must compute the same value, or the comparison is void. A
// program that fails here fails in its benchmark too.
bool luaAgrees(const BenchProgram& program, const std::string& stem) {
    int32_t vok = 0;
    try {
        if (!loadBenchProgram(program)) return true;
        vok = runBenchProgram(program.vokSize);
    } catch (const ScriptError&) {
        return true;
    }
    LuaRun lua = runLuaProgram(stem, program.vokSize);
    if (!lua.ok || static_cast<int32_t>(static_cast<uint32_t>(lua.result)) == vok) return true;
    std::printf("%s: Vok gives %d, %s.lua %lld\n", program.name, vok, stem.c_str(), static_cast<long long>(lua.result));
    return false;
}

// The console output as usual, and each run's time per item kept for the table.
// The item rate is over the time the benchmark measures: CPU time for Vok and
// the lexer, and for Lua the manual time its script took with os.clock, also
// CPU time.
class TableReporter : public BenchReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end() || rate->second <= 0) continue;
            // Of repeated runs the fastest, the one least disturbed by the machine.
            double nanoseconds = 1e9 / rate->second;
            auto [kept, added] = nanosecondsPerItem.emplace(run.run_name.function_name, nanoseconds);
            if (!added) kept->second = std::min(kept->second, nanoseconds);
        }
        BenchReporter::ReportRuns(runs);
    }
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void printTable() {
    std::printf("\n%-12s %-11s %6s %6s %6s %9s %8s %8s %8s %8s %9s %7s\n", "program", "item", "reads", "tokens",
                "bytes", "Vok ns", "Lua ns", "Vok/Lua", "LuaG ns", "Vok/LuaG", "floor ns", "/floor");
    for (const BenchProgram& program : benchPrograms) {
        const std::string name = program.name;
        const ProgramCounts& counts = programCounts[name];
        double vok = nanosecondsPerItem["Vok/" + name];
        double lua = nanosecondsPerItem["Lua/" + name];
        double luaGlobals = nanosecondsPerItem["LuaGlobals/" + name];
        double floor = counts.tokens * nanosecondsPerItem["Lex/" + name];
        std::printf("%-12s %-11s %6.1f %6.1f %6.1f %9.1f %8.2f %8.1f %8.2f %8.1f %9.1f %7.2f\n", name.c_str(),
                    program.itemName, counts.reads, counts.tokens, counts.bytes, vok, lua, ratio(vok, lua),
                    luaGlobals, ratio(vok, luaGlobals), floor, ratio(vok, floor));
    }
    std::printf("per item: reads of readToken; tokens of the pass, each once, and the bytes they cover;\n"
                "Lua: the Lua program with locals, LuaG: the same with its counters in globals;\n"
                "the floor is those tokens read by readToken alone (Lex/<program>)\n");
    double declared = nanosecondsPerItem["Vok/locals/declared"];
    std::printf("locals after 20,000 functions and 20,000 globals: %.1f ns per pass, %.2f x without them\n",
                declared, ratio(declared, nanosecondsPerItem["Vok/locals"]));
    std::printf("Lex/level: %.2f ns per token\n", nanosecondsPerItem["Lex/level"]);
}

void registerVok(const std::string& name, const BenchProgram& program, const std::string& before) {
    benchmark::RegisterBenchmark(("Vok/" + name).c_str(), [&program, before](benchmark::State& state) {
        runVok(state, program, before);
    })->Unit(benchmark::kMicrosecond);
}

void registerLua(const char* prefix, const BenchProgram& program, const std::string& stem) {
    benchmark::RegisterBenchmark((prefix + std::string(program.name)).c_str(),
                                 [&program, stem](benchmark::State& state) { runLua(state, program, stem); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void registerLexer(const std::string& name, const std::string& text) {
    benchmark::RegisterBenchmark(("Lex/" + name).c_str(), [text](benchmark::State& state) { lexText(state, text); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bool counted = readProgramCounts();
    bool agree = true;
    for (const BenchProgram& program : benchPrograms) {
        const std::string name = program.name;
        registerVok(name, program, "");
        registerLua("Lua/", program, name);
        agree = luaAgrees(program, name) && agree;
        if (!readProgramFile(name + "_globals.lua").empty()) {
            registerLua("LuaGlobals/", program, name + "_globals");
            agree = luaAgrees(program, name + "_globals") && agree;
        }
        registerLexer(name, readProgramFile(name + ".vok"));
    }
    registerVok("locals/declared", localsProgram, manyDeclarations());
    registerLexer("level", readProgramFile("level.vok"));
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable();
    benchmark::Shutdown();
    return reporter.failed || !agree || !counted ? 1 : 0;
}
