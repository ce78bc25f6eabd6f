// tools/differential/script_runner.cpp: runs one script headless, as the shell
// would run it, for the differential comparison of two builds.
//
//   vok_script_runner SCRIPT_FILE [RECORD_FILE]
//
// Run it in a game folder, so that the images and the font scripts name are
// there. The script is loaded with the shell's loader, its main() runs, then
// the fuzzer's fixed turn of ticks, keys and mouse (app/scripted_play.h)
// follows, with every built-in live and a frame drawn after main() and at the
// end. There is no window: the one renderer draws into a surface in memory, so
// images and texts load and draw as in the game. The
// script's output goes to standard output unchanged; then one record line goes
// to RECORD_FILE (standard error without one):
//
//   status=S error=E phase=P main_stop=M stop=N
//
// S is the exit status the shell would end with, E the script error code (-1
// for none), P where the run ended (load, main, play, or done when nothing
// ended it early), M the byte offset of the reading position in the script
// text when main() returned or was left (-1 when it never ran), N the same when
// the run ended, at the error or the end if one ended it (-1 when no text was
// read at all).
// The runner's exit status is S too.
#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "app/app_state.h"
#include "app/builtin_table.h"
#include "app/levels.h"
#include "app/run_clock.h"
#include "app/scripted_play.h"
#include "app/shell.h"
#include "common/config.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"
#include "interpreter/loader.h"
#include "interpreter/process_end.h"
#include "interpreter/statements.h"
#include "interpreter/state.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/text.h"
#include "scene/unit.h"

namespace {

// The one place where the runner reads the interpreter's state: the bytes of
// the script text read so far, -1 before any text was loaded.
long readingOffset() {
    const LexerState& lexer = interp.lexer;
    return lexer.programStart ? static_cast<long>(lexer.programPos - lexer.programStart) : -1;
}

// Enough statements for every real program of the corpus; a script's own
// endless loop ends after them as on a script error, in well under a second.
constexpr uint64_t statementLimit = 200000;
constexpr int ticksAfterMain = 3;

// end, exitgame and a missing main() leave the run through this instead of
// ending the process, so that the record is still written.
struct ProcessEnded {
    int status;
};

[[noreturn]] void endRun(int status) { throw ProcessEnded{status}; }

enum class Phase { Load, Main, Play, Done };
const char* const phaseNames[] = {"load", "main", "play", "done"};

struct RunRecord {
    int status = 0;
    int errorCode = -1;
    Phase phase = Phase::Load;
    long mainStop = -1;
    long stop = -1;
};

RunRecord runScriptFile(const char* path, SDL_Surface* screen) {
    RunRecord record;
    // The shell's start-up, with a renderer into memory instead of the window.
    if (!openDefaultFont()) {
        record.status = 1;
        return record;
    }
    setupUnitTypes();
    app.renderer = SDL_CreateSoftwareRenderer(screen);
    setSceneRenderer(app.renderer);
    if (!app.renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        record.status = 1;
        return record;
    }
    loadSystemPictures();
    installBuiltinTable();
    // The same numbers and the same time in every run, so that two builds
    // draw and tell the time alike.
    seedRandom(1);
    holdRunClock();
    if (!loadScript(path)) {
        record.status = 1;
        record.stop = readingOffset();
        return record;
    }
    try {
        record.phase = Phase::Main;
        if (!runLevelMain()) {
            record.status = 1;
            record.stop = readingOffset();
            return record;
        }
        record.mainStop = readingOffset();
        record.phase = Phase::Play;
        renderFrame();
        playScriptedTurn(ticksAfterMain);
        renderFrame();
        record.phase = Phase::Done;
    } catch (const ScriptRunEnded&) {
        // A level change in the play: the new level starts, and the run ends with its main().
        if (!enterAskedLevel()) record.status = 1;
    } catch (const ScriptError& error) {
        record.status = 1;
        record.errorCode = error.code;
    } catch (const ProcessEnded& ended) {
        record.status = ended.status;
    }
    if (record.phase == Phase::Main) record.mainStop = readingOffset();
    record.stop = readingOffset();
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s SCRIPT_FILE [RECORD_FILE]\n", argv[0]);
        return 2;
    }
    setProcessEndHandler(endRun);
    limitStatements(statementLimit);
    // Sounds load as in the game and play where nobody hears them.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    RunRecord record = runScriptFile(argv[1], screen);
    // As the shell ends: everything released in order, then the last output.
    shutdown();
    SDL_FreeSurface(screen);
    consoleFlush();
    std::FILE* out = argc == 3 ? std::fopen(argv[2], "w") : stderr;
    if (!out) {
        std::perror(argv[2]);
        return 2;
    }
    std::fprintf(out, "status=%d error=%d phase=%s main_stop=%ld stop=%ld\n", record.status, record.errorCode,
                 phaseNames[static_cast<int>(record.phase)], record.mainStop, record.stop);
    if (out != stderr) std::fclose(out);
    return record.status;
}
