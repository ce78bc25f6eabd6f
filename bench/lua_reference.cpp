/*
 * Starts the Lua interpreter through a pipe and parses the time and result it prints.
 */
#include "bench/lua_reference.h"

#include <cinttypes>
#include <cstdio>

LuaRun runLuaProgram(const std::string& stem, int64_t n) {
    std::string command = std::string(LUA_INTERPRETER) + " " + VOK_BENCH_PROGRAMS + "/" + stem + ".lua " +
                          std::to_string(n);
    LuaRun run{false, 0, 0};
    FILE* output = popen(command.c_str(), "r");
    if (!output) return run;
    run.ok = std::fscanf(output, "%lf %" SCNd64, &run.seconds, &run.result) == 2;
    // pclose stands first so that the process is waited for even when parsing failed.
    run.ok = pclose(output) == 0 && run.ok;
    return run;
}
