// tools/differential/frame_recorder.cpp: plays one script on the shell's own
// window and renderer and writes every frame it draws, for comparing the
// pixels of two builds byte for byte (frames.sh).
//
//   vok_frame_recorder SCRIPT_FILE FRAMES_FILE [FRAME_COUNT]
//
// Run it in a game folder. The window is made by the shell's start-up on
// SDL's offscreen video driver, so the renderer is the game's (GL on Mesa's
// software rasterizer), not a software one into memory. After main() it draws
// FRAME_COUNT frames (24 by default); before each frame but the first, one
// script-timer tick and one unit tick run, and before the last frame the
// fixed turn of keys and mouse of the fuzzer (whose keys end the demo). Each
// frame is read back before it is presented and appended to FRAMES_FILE as
// 640 × 480 pixels of four bytes (ARGB8888), row by row (of a window that full
// screen resized, its top-left 640 × 480). A script error or an end stops the
// frames; the output of the script goes to standard output, and one line to
// standard error says how many frames were written and how the run ended.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/builtin_table.h"
#include "app/run_clock.h"
#include "app/scripted_play.h"
#include "app/shell.h"
#include "common/config.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/process_end.h"
#include "interpreter/statements.h"
#include "scene/unit.h"
#include "timers/script_timers.h"

namespace {

constexpr int defaultFrameCount = 24;
constexpr uint64_t statementLimit = 2000000;

struct ProcessEnded {
    int status;
};

[[noreturn]] void endRun(int status) { throw ProcessEnded{status}; }

// The window's 640 × 480 pixels from its top-left corner; a window that full
// screen made larger or smaller gives that part of it, the rest 0.
bool writeFrame(std::FILE* out) {
    std::vector<uint32_t> pixels(static_cast<size_t>(screenWidth) * screenHeight);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(app.renderer, &w, &h) != 0) return false;
    const SDL_Rect shown = {0, 0, std::min(w, screenWidth), std::min(h, screenHeight)};
    if (SDL_RenderReadPixels(app.renderer, &shown, SDL_PIXELFORMAT_ARGB8888, pixels.data(), screenWidth * 4) != 0)
        return false;
    return std::fwrite(pixels.data(), sizeof(uint32_t), pixels.size(), out) == pixels.size();
}

void advance(int frame, int frameCount) {
    tickScriptTimers();
    tickUnits();
    if (frame == frameCount - 1) playScriptedTurn(1);
}

// The frames written; `ending` says why the run stopped.
int recordFrames(const char* script, std::FILE* out, int frameCount, std::string& ending) {
    if (!initialize()) {
        ending = "start-up failed";
        return 0;
    }
    installBuiltinTable();
    seedRandom(1);
    holdRunClock();
    if (!loadScript(script)) {
        ending = "load failed";
        return 0;
    }
    int written = 0;
    ending = "done";
    try {
        callScriptFunction("main");
        for (; written < frameCount; ++written) {
            if (written > 0) advance(written, frameCount);
            drawScene();
            if (!writeFrame(out)) {
                ending = std::string("no read-back: ") + SDL_GetError();
                break;
            }
            SDL_RenderPresent(app.renderer);
        }
    } catch (const ScriptError& error) {
        ending = "script error " + std::to_string(error.code);
    } catch (const ProcessEnded& ended) {
        ending = "ended with status " + std::to_string(ended.status);
    } catch (const ScriptRunEnded&) {
        ending = "a level change";
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SCRIPT_FILE FRAMES_FILE [FRAME_COUNT]\n", argv[0]);
        return 2;
    }
    const int frameCount = argc == 4 ? std::atoi(argv[3]) : defaultFrameCount;
    if (frameCount < 1) {
        std::fprintf(stderr, "%s: FRAME_COUNT must be a positive number\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setProcessEndHandler(endRun);
    limitStatements(statementLimit);
    std::string ending;
    const int written = recordFrames(argv[1], out, frameCount, ending);
    shutdown();
    consoleFlush();
    std::fclose(out);
    std::fprintf(stderr, "frames=%d %s\n", written, ending.c_str());
    return 0;
}
