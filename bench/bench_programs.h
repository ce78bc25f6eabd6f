// bench/bench_programs.h: the interpreter benchmark programs. Each is a Vok
// script under bench/programs/ whose global n sets the amount of work its main()
// does, with the same program for Lua 5.4 beside it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct BenchProgram {
    const char* name;          // file stem: programs/<name>.vok and programs/<name>.lua
    int32_t vokSize;           // n for one timed run through Vok
    int64_t luaSize;           // n for one Lua process, large enough to time itself
    double (*items)(int64_t n);  // the units of work one run with that n does
    const char* itemName;      // what one item is, for the table
};

extern const std::vector<BenchProgram> benchPrograms;

// A file of bench/programs/, whole; empty when it cannot be read.
std::string readProgramFile(const std::string& fileName);
// The program the name lookups are measured with: a loop over locals alone.
extern const BenchProgram& localsProgram;
// 20,000 functions and 20,000 globals, none of them a name the programs read.
// Loaded before a program, they show whether reading a name costs more when a
// script declares many.
// Made at the first call.
const std::string& manyDeclarations();
// Loads the program's script text, after `before`; false (with the loader's
// report) when it fails.
bool loadBenchProgram(const BenchProgram& program, const std::string& before = "");
// Sets a global variable of the loaded script; the benchmarks size their work so.
void setGlobal(const char* name, int32_t value);
// Sets the global n, runs main() and returns its value. A script error leaves
// through ScriptError.
int32_t runBenchProgram(int32_t n);
