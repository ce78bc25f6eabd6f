// tests/unit/script_run.h: runs a whole script as the shell does (load, then
// main()), with a given standard input, and tells what it wrote and how it ended.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/process_end.h"
#include "interpreter/statements.h"

struct ScriptRun {
    bool loaded = false;
    std::string output;   // everything written to standard output
    int errorCode = -1;   // the reported script error, -1 when none
    int exitStatus = -1;  // the status the process would have ended with, -1 when it went on
};

struct ProcessEnded {
    int status;
};

// Standard input becomes a file holding exactly `input`.
inline void feedStandardInput(const std::string& input) {
    // One file per process: ctest runs many test processes at once.
    std::string path = testing::TempDir() + "vok_unit_stdin_" + std::to_string(getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
    ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
}

inline ScriptRun runScript(const std::string& text, const std::string& input = "") {
    ScriptRun run;
    feedStandardInput(input);
    setProcessEndHandler([](int status) { throw ProcessEnded{status}; });
    testing::internal::CaptureStdout();
    try {
        run.loaded = loadScriptText(text);
        if (run.loaded) callScriptFunction("main");
    } catch (const ScriptError& error) {
        run.errorCode = error.code;
    } catch (const ProcessEnded& ended) {
        run.exitStatus = ended.status;
    } catch (const ScriptRunEnded&) {
        // main() asked for a level that loads, and ended so.
    }
    consoleFlush();
    run.output = testing::internal::GetCapturedStdout();
    setProcessEndHandler(nullptr);
    return run;
}

// main() of a script that must load and run without a script error; what it printed.
inline std::string startScript(const std::string& script) {
    ScriptRun run = runScript(script);
    EXPECT_TRUE(run.loaded) << script;
    EXPECT_EQ(run.errorCode, -1) << script;
    return run.output;
}

// What an action printed on standard output.
template <class Action>
std::string printedBy(Action action) {
    testing::internal::CaptureStdout();
    action();
    consoleFlush();
    return testing::internal::GetCapturedStdout();
}

// The piece, `times` times over.
inline std::string repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The value of a global variable after a run.
inline int32_t globalValue(const char* name) {
    for (const VarRecord& record : interp.script.globals)
        if (std::strcmp(record.name, name) == 0) return record.value;
    ADD_FAILURE() << "no global " << name;
    return 0;
}
