// bench/lua_reference.h: runs a benchmark program's Lua 5.4 version as a process.
// The Lua script times its own work with os.clock, so the start of the process
// does not count, and prints that time and the program's result.
#pragma once
#include <cstdint>
#include <string>

struct LuaRun {
    bool ok;         // the process ran and printed both numbers
    double seconds;  // CPU time of the work alone
    int64_t result;  // the program's value, for comparing with Vok's
};

// Runs programs/<stem>.lua with that n.
LuaRun runLuaProgram(const std::string& stem, int64_t n);
