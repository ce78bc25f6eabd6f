#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/builtin_table.h"
#include "app/dev_command_line.h"
#include "app/dev_commands.h"
#include "app/dev_game_files.h"
#include "app/dev_overlay.h"
#include "app/dev_run.h"
#include "app/dev_watch.h"
#include "app/event_loop.h"
#include "app/mouse_buttons.h"
#include "app/levels.h"
#include "app/quit_requests.h"
#include "app/run_clock.h"
#include "app/run_reset.h"
#include "app/shell.h"
#include "app/ticks.h"
#include "common/config.h"
#include "common/level.h"
#include "dev/captured_output.h"
#include "dev/check.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/state.h"
#include "interpreter/statements.h"
#include "scene/scene.h"

static const char usage[] =
    "usage: vok-dev run [FOLDER]\n"
    "Plays the game in FOLDER (default: the working folder) as vok does. A script\n"
    "error keeps the window open and shows the error in it; saving the level\n"
    "script, a picture or sound of the level, the selection frame or the font\n"
    "restarts the level in the same window, and so does F5. Problems are printed\n"
    "as 'vok-dev check' prints them, at every load.\n";

namespace {

// One session of vok-dev run: the level, restarted as often as its files change.
struct DevSession {
    std::string folderPrefix;        // the game folder as the user named it and "/", or "": begins every path shown
    std::string scriptName;          // the script's path as the user would name it
    std::string scriptText;          // the text of the level that runs or failed
    std::vector<std::string> fonts;  // for the error overlay, the game's first
    bool showingError = false;
    bool restartPending = false;  // a change of the level's files was seen while script code ran
    bool levelChangePending = false;  // a script run ended for the level it asked for
    bool ticksStarted = false;  // the tick timers run from the first main() that ended on
    DevRunHooks hooks;
    ErrorOverlay overlay;
    GameWatch watch;
};

// The first error, after printing every problem found as check prints it.
const Diagnostic* printDiagnostics(const std::vector<Diagnostic>& diagnostics) {
    const Diagnostic* error = nullptr;
    for (const Diagnostic& d : diagnostics) {
        consoleWrite("\n");
        consoleWrite(formatDiagnostic(d));
        if (d.isError && !error) error = &d;
    }
    consoleFlush();
    return error;
}

// Stops the run where it stands: no tick and no key of it runs any more (the
// loop hands no event on while an error shows), and the window shows the
// error over the frame the run had drawn last.
void showError(DevSession& session, const Diagnostic& error, SDL_Texture* lastFrame) {
    releaseErrorOverlay(session.overlay);
    session.overlay.lastFrame = lastFrame;
    buildErrorOverlay(session.overlay, app.renderer, error, session.fonts);
    const std::string title = std::string(windowTitle) + " - error: " + error.path +
                              (error.line >= 1 ? ":" + std::to_string(error.line) : "");
    SDL_SetWindowTitle(app.window, title.c_str());
    session.showingError = true;
}

// Script code that runs on and on (a main() or a timer that never ends) would
// keep the loop from ever seeing a save or F5; so it looks for them itself at
// its checkpoints, and the script run is abandoned for the restart. A quit is
// looked for there too, as vok does, and as often.
DevSession* runningSession = nullptr;

bool restartKeyPressed() {
    SDL_Event keys[64];
    const int count = SDL_PeepEvents(keys, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    for (int i = 0; i < count; ++i)
        if (keys[i].key.keysym.scancode == SDL_SCANCODE_F5) return true;
    return false;
}

void lookForRestart() {
    if (!lookForWindowClose() || stopRequested()) return;
    // The F5 stays queued, and the loop restarts the level when it takes it.
    if (restartKeyPressed()) throw ScriptStopped{};
    if (levelFilesChanged(runningSession->watch)) {
        runningSession->restartPending = true;
        throw ScriptStopped{};
    }
}

SDL_Texture* captureScene() {
    drawScene();
    return captureFrame(app.renderer);
}

void showScriptError(DevSession& session) {
    const Diagnostic error = diagnoseLastError(session.scriptName, session.scriptText);
    printDiagnostics({error});
    showError(session, error, captureScene());
}

// vok ends on a call of a function that the script does not define; here it
// is an error like the others, and the window stays.
struct MissingFunction {
    std::string name;
};

[[noreturn]] void throwMissingFunction(const char* name) {
    if (runningSession->hooks.missingFunction) runningSession->hooks.missingFunction(name);
    throw MissingFunction{name};
}

void showMissingFunction(DevSession& session, const std::string& name) {
    const Diagnostic error = diagnoseMissingFunction(session.scriptName, session.scriptText, name);
    printDiagnostics({error});
    showError(session, error, captureScene());
}

// A file of the game that is not there or does not open: no line to show.
void showFileError(DevSession& session, const std::string& path, const std::string& message,
                   SDL_Texture* lastFrame) {
    const Diagnostic error{true, path, 0, 0, message, "", ""};
    consoleWrite("\n" + escapeControlBytes(error.path) + ": error: " + escapeControlBytes(error.message) + "\n");
    showError(session, error, lastFrame);
}

void showFontError(DevSession& session, SDL_Texture* lastFrame) {
    showFileError(session, session.folderPrefix + gameFont,
                  "The font does not open, and the game's texts need it. Put a TrueType font there.", lastFrame);
}

// The ticks begin once main() has ended, as in vok.
void startTicks(DevSession& session) {
    if (session.ticksStarted) return skipRecordedTicks();
    startTickTimers();
    session.ticksStarted = true;
}

// What a script caught halfway through its save looks like: a load that
// failed at the end of the text (an empty one among them: no main()), or one
// without main().
bool textLooksCut(bool loaded) {
    if (loaded) return !findFunctionStart("main");
    return interp.lastError.code >= 0 && interp.lastError.position + 1 >= interp.script.text.size();
}
constexpr int cutTextWaitMilliseconds = 150;
constexpr int cutTextRereads = 5;

// Runs script code of the level: an error shows in the window, a quit or a
// restart is carried out by the loop, and a level change waits for it
// (changeLevels).
template <class Code>
void runInSession(DevSession& session, Code code) {
    try {
        code();
    } catch (const ScriptError&) {
        showScriptError(session);
    } catch (const MissingFunction& missing) {
        showMissingFunction(session, missing.name);
    } catch (const ScriptStopped&) {
        // A quit or a restart: the loop carries it out at its next pass.
    } catch (const ScriptRunEnded&) {
        session.levelChangePending = true;
    }
}

// Loads the level script as vok does, prints its problems as check does and
// runs main(); then the ticks start, as in vok. A script that does not load
// or fails in main() shows its error instead. Errors that check finds in
// lines that have not run yet are printed, and the game runs on to them.
void startLevel(DevSession& session, SDL_Texture* lastFrame) {
    if (session.hooks.levelLoading) session.hooks.levelLoading();
    session.scriptName = session.folderPrefix + "levels/level" + std::to_string(currentLevel.number) + "/script.txt";
    bool loaded = false;
    std::string printed = capturedOutputOf([&] { loaded = loadScript(levelScriptPath(currentLevel.number).c_str()); });
    // An editor's save may be caught between two of its writes: a text that
    // looks cut is read again when the writes go on soon after.
    for (int reread = 0; reread < cutTextRereads && textLooksCut(loaded) &&
                         levelFilesChangeWithin(session.watch, cutTextWaitMilliseconds);
         ++reread)
        printed = capturedOutputOf([&] { loaded = loadScript(levelScriptPath(currentLevel.number).c_str()); });
    if (!loaded && interp.lastError.code < 0)
        return showFileError(session, session.scriptName, "The level script cannot be read; vok reports \"" +
                                                              printed + "\".", lastFrame);
    session.scriptText = interp.script.text;
    // The check loads the text once more as loadScript did, and leaves it so.
    const std::vector<Diagnostic> diagnostics = checkScript(session.scriptName, session.scriptText);
    const Diagnostic* firstError = printDiagnostics(diagnostics);
    if (session.hooks.levelLoaded) session.hooks.levelLoaded();
    // A script without main() is one of the errors that check reports.
    if (!loaded || !findFunctionStart("main")) {
        if (firstError) return showError(session, *firstError, lastFrame);
        return showScriptError(session);
    }
    if (lastFrame) SDL_DestroyTexture(lastFrame);
    runInSession(session, [&] {
        callScriptFunction("main");
        startTicks(session);
    });
}

// The level that runs ends for the one its script asked for, whose files are
// watched from then on; and so on while a main() asks for another.
void changeLevels(DevSession& session) {
    while (session.levelChangePending) {
        session.levelChangePending = false;
        if (!leaveForAskedLevel()) return showFontError(session, nullptr);
        stopWatching(session.watch);
        startWatching(session.watch, ".");
        startLevel(session, nullptr);
    }
}

// A restart begins from the keys and the mouse as they are now, the queue
// drained: what was pressed or let go while an error showed or script code
// ran away is not held over. F5 is vok-dev's, never the game's.
void takeInputAsItIs() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    std::copy(keys, keys + SDL_NUM_SCANCODES, app.keysDown);
    app.keysDown[SDL_SCANCODE_F5] = 0;
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    setMousePosition(x, y);
    if (buttons & SDL_BUTTON_LMASK) pressLeftButton();
}

// The level anew in the same window: nothing of the run before is left, the
// font and the selection frame are opened again, the script loaded again.
void restartLevel(DevSession& session) {
    SDL_Texture* lastFrame = session.showingError ? session.overlay.lastFrame : captureScene();
    session.overlay.lastFrame = nullptr;
    releaseErrorOverlay(session.overlay);
    session.showingError = false;
    session.restartPending = false;
    consoleWrite("\nvok-dev: the level restarts\n");
    if (!resetRun()) return showFontError(session, lastFrame);
    takeInputAsItIs();
    startLevel(session, lastFrame);
    changeLevels(session);
}

// Once, when some saves or all of them will go unseen: F5 still restarts.
void tellWatchTrouble(DevSession& session) {
    const std::string trouble = newWatchTrouble(session.watch);
    if (!trouble.empty()) consoleWrite("\nvok-dev: " + trouble + "; press F5 to restart the level\n");
}

bool isRestartKey(const SDL_Event& event) {
    return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.scancode == SDL_SCANCODE_F5;
}

// The loop of vok with the restarts around it: F5 and a change of the level's
// files restart the level; while an error shows, only quitting does anything.
// The exit status: 1 when the window was closed on an error, else 0.
int runSession(DevSession& session) {
    SDL_Event event;
    LoopPass pass;
    startFrameClock();
    while (!pass.quit) {
        pass = LoopPass{};
        if (session.hooks.eachPass) session.hooks.eachPass();
        bool restart = false;
        while (SDL_PollEvent(&event)) {
            if (session.hooks.beforeEvent) session.hooks.beforeEvent(event);
            if (isRestartKey(event)) {
                restart = restart || event.type == SDL_KEYDOWN;
            } else if (!session.showingError) {
                runInSession(session, [&] { handleEvent(event, pass); });
                // The rest of the queue is for the next level.
                if (session.levelChangePending) break;
            } else if (event.type == SDL_QUIT) {
                pass.quit = true;
            }
        }
        if (!pass.quit && !stopRequested() && !session.showingError && !session.levelChangePending)
            runInSession(session, runFrameStep);
        // A signal asks for the quit of vok, also while an error shows.
        if (stopRequested()) pass.quit = true;
        if (!pass.quit) changeLevels(session);
        restart = restart || session.restartPending || levelFilesChanged(session.watch);
        tellWatchTrouble(session);
        if (!pass.quit && restart) restartLevel(session);
        if (session.showingError)
            drawErrorOverlay(app.renderer, session.overlay);
        else
            renderFrame();
        consoleFlush();
    }
    return session.showingError ? 1 : 0;
}

}  // namespace

int playDevGame(const std::string& folder, const char* command, const DevRunHooks& hooks) {
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "vok-dev %s: cannot enter %s: %s\n", command, escapeControlBytes(folder).c_str(),
                     std::strerror(errno));
        return 1;
    }
    DevSession session;
    session.hooks = hooks;
    session.folderPrefix = folder.empty() ? "" : folder + "/";
    session.fonts = {gameFont};
    const std::string resources = findGameResources();
    if (!resources.empty()) session.fonts.push_back(resources + "/" + gameFont);
    catchQuitSignals();
    setErrorReportsPrinted(false);
    int status = 1;
    if (!initialize()) {
        consoleWrite("\nFailed to initialize!");
    } else {
        installBuiltinTable();
        startWatching(session.watch, ".");
        tellWatchTrouble(session);
        runningSession = &session;
        setStatementCheckpoint(lookForRestart);
        setMissingFunctionHandler(throwMissingFunction);
        startLevel(session, nullptr);
        changeLevels(session);
        status = runSession(session);
        stopWatching(session.watch);
    }
    releaseErrorOverlay(session.overlay);
    shutdown();
    consoleFlush();
    return status;
}

int runRunCommand(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    if (int status = helpOrOptionError(line, "run", usage); status >= 0) return status;
    if (line.folders.size() > 1) return badCommandLine("run", "takes at most one folder");
    std::string folder = line.folders.empty() ? "" : line.folders[0];
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return playDevGame(folder, "run", DevRunHooks{});
}
