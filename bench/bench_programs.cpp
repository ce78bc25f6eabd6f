#include "bench/bench_programs.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/builtin_table.h"
#include "interpreter/loader.h"
#include "interpreter/state.h"
#include "interpreter/statements.h"

static double loopPasses(int64_t n) { return static_cast<double>(n); }
// Ten inner passes for each n: n = 2000 counts as 20000 items.
static double innerPasses(int64_t n) { return 10.0 * static_cast<double>(n); }

// fib(k) makes 2 * F(k + 1) - 1 calls, F the Fibonacci numbers.
static double fibCalls(int64_t k) {
    double a = 0, b = 1;  // F(0), F(1)
    // Each step moves the pair one Fibonacci number on, so after k + 1 steps a is F(k + 1). For k
    // = 16 that is F(17) = 1597, which gives 3193 calls.
    for (int64_t i = 0; i < k + 1; ++i) {
        double next = a + b;
        a = b;
        b = next;
    }
    return 2 * a - 1;
}

const std::vector<BenchProgram> benchPrograms = {
    {"count", 20000, 10000000, loopPasses, "pass"},
    {"locals", 20000, 10000000, loopPasses, "pass"},
    {"nested", 2000, 1000000, innerPasses, "inner pass"},
    {"fib", 16, 30, fibCalls, "call"},
    {"calls", 20000, 3000000, loopPasses, "call"},
    {"expressions", 10000, 2000000, loopPasses, "pass"},
    {"builtins", 10000, 1000000, loopPasses, "pass"},
    {"sieve", 1000000, 10000000, loopPasses, "element"},
    {"grid", 20000, 3000000, loopPasses, "step"},
};

// Bound by position: "locals" must stay the second entry of the table.
const BenchProgram& localsProgram = benchPrograms[1];

static std::string makeDeclarations(int functions, int globals) {
    std::string text;
    for (int i = 0; i < globals; ++i) text += "int global" + std::to_string(i) + ";\n";
    for (int i = 0; i < functions; ++i) text += "int function" + std::to_string(i) + "() {\n    return 0;\n}\n";
    return text;
}

const std::string& manyDeclarations() {
    static const std::string text = makeDeclarations(20000, 20000);
    return text;
}

std::string readProgramFile(const std::string& fileName) {
    std::ifstream file(std::string(VOK_BENCH_PROGRAMS) + "/" + fileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool loadBenchProgram(const BenchProgram& program, const std::string& before) {
    std::string text = readProgramFile(std::string(program.name) + ".vok");
    installBuiltinTable();
    // Tests the program's own text before joining, so an unreadable file fails even when the
    // declarations in front would load alone.
    return !text.empty() && loadScriptText(before + text);
}

void setGlobal(const char* name, int32_t value) {
    // A name that matches no global changes nothing and reports nothing.
    for (VarRecord& variable : interp.script.globals)
        if (std::strcmp(variable.name, name) == 0) variable.value = value;
}

int32_t runBenchProgram(int32_t n) {
    setGlobal("n", n);
    callScriptFunction("main");
    return interp.calls.returnValue;
}
