// fuzz/script_fuzzer.cpp: libFuzzer target. The input is a script text; vok-dev's
// linter reads it, then it is loaded and its main() run as the shell runs it,
// then a few timer ticks, unit ticks, key scans and mouse selections follow,
// with every built-in of both tables live and no window: image and font failures only print,
// and output goes to /dev/null.
//
// Run it in a game folder (tools/fuzz.sh does), so that the images and the
// font that scripts name are there to be decoded and opened.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/levels.h"
#include "app/run_reset.h"
#include "app/scripted_play.h"
#include "dev/lint.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/process_end.h"
#include "interpreter/statements.h"

namespace {

// Statements one input may run over all its script runs together: enough for
// real loops, few enough that a script's own endless loop ends in milliseconds.
constexpr uint64_t statementsPerInput = 2000;
constexpr int ticksPerInput = 3;

// How end, a missing function and exitgame leave a run here instead of ending
// the fuzzer's process.
struct ProcessEnded {
    int status;
};

void endRun(int status) { throw ProcessEnded{status}; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The console is the script's; libFuzzer reports on standard error.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "r", stdin);
    setProcessEndHandler(endRun);
    // Sounds load as in the game and play where nobody hears them.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // vok-dev's linter reads the same texts first; it must end on any of them.
    lintScript(std::string_view(reinterpret_cast<const char*>(data), size));
    // Each input runs as in a fresh process; with no renderer the selection
    // frame is there, without a texture.
    resetRun();
    limitStatements(statementsPerInput);
    try {
        if (loadScriptText(std::string_view(reinterpret_cast<const char*>(data), size)) && runLevelMain())
            playScriptedTurn(ticksPerInput);
    } catch (const ScriptRunEnded&) {
        enterAskedLevel();
    } catch (const ScriptError&) {
    } catch (const ProcessEnded&) {
    }
    return 0;
}
