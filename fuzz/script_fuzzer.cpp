// fuzz/script_fuzzer.cpp: libFuzzer target. The input is a script text; it is
// loaded and its main() run as the shell runs it, then a few timer ticks, unit
// ticks, key scans and mouse selections follow, with every built-in live and no
// window: image and font failures only print, and output goes to /dev/null.
//
// Run it in a game folder (tools/fuzz.sh does), so that the images and the
// font that scripts name are there to be decoded and opened.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/app_state.h"
#include "app/scripted_play.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/process_end.h"
#include "interpreter/statements.h"
#include "scene/picture.h"
#include "scene/selection.h"
#include "scene/text.h"
#include "scene/unit.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"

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

// Every registry and counter back to the state before a script's first run,
// so that each input runs as in a fresh process.
void resetRunState() {
    scriptPictures.clear();
    gameTexts.clear();
    lastTextId = nextTextId = 0;
    closeTextFont();
    setTextColor(0, 0, 0);
    units.clear();
    lastUnitId = nextUnitId = 0;
    selectedUnits.clear();
    leftButtonHeld = false;
    if (Picture* frame = selectionFrame()) {
        setRect(*frame, SDL_Rect{0, 0, 0, 0});
        setShown(*frame, false);
    }
    scriptTimers.clear();
    nextTimerId = lastTimerId = currentTimerId = 0;
    funcKeys.clear();
    std::fill(std::begin(keyHasBindings), std::end(keyHasBindings), false);
    currentKey = 0;
    mouseX = mouseY = 0;
    returnValue = 0;
    // exitgame shuts the font library down; a later changeallfont needs it.
    if (!TTF_WasInit()) TTF_Init();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The console is the script's; libFuzzer reports on standard error.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "r", stdin);
    setProcessEndHandler(endRun);
    TTF_Init();
    setupUnitTypes();
    loadSystemPictures();  // no renderer: the frame is there, without a texture
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetRunState();
    limitStatements(statementsPerInput);
    try {
        if (loadScriptText(std::string_view(reinterpret_cast<const char*>(data), size))) {
            callScriptFunction("main");
            playScriptedTurn(ticksPerInput);
        }
    } catch (const ScriptError&) {
    } catch (const ProcessEnded&) {
    }
    return 0;
}
