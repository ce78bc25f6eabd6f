// app/dev_debug.cpp: vok-dev debug, the debug adapter: the game played as
// vok-dev run plays it, with a debug session on standard input and output.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/dev_command_line.h"
#include "app/dev_commands.h"
#include "app/dev_run.h"
#include "app/run_clock.h"
#include "app/shell.h"
#include "app/ticks.h"
#include "debugger/dap_channel.h"
#include "debugger/debug_session.h"
#include "interpreter/process_end.h"
#include "timers/timers.h"

static const char usage[] =
    "usage: vok-dev debug [FOLDER]\n"
    "A debug adapter for editors: speaks the Debug Adapter Protocol on standard\n"
    "input and output and plays the game in FOLDER (default: the working folder,\n"
    "or the launch request's \"folder\") as 'vok-dev run' does. The script's\n"
    "output goes to the editor. See docs/debugging.md.\n";

namespace {

// What runs the script code, as the loop last handed it on.
enum class Occasion { Main, Tick, Key, Click, Other };
Occasion occasion = Occasion::Main;

std::string describeOccasion() {
    switch (occasion) {
        case Occasion::Main: return "main()";
        case Occasion::Tick: return "timer " + std::to_string(timers.currentTimerId);
        case Occasion::Key: {
            const SDL_Scancode code = static_cast<SDL_Scancode>(timers.currentKey);
            const std::string name = timers.currentKey >= 0 && timers.currentKey < SDL_NUM_SCANCODES
                                         ? SDL_GetScancodeName(code)
                                         : "";
            return "key " + std::to_string(timers.currentKey) + (name.empty() ? "" : " (" + name + ")");
        }
        case Occasion::Click: return "click";
        case Occasion::Other: break;
    }
    return "event";
}

void noteEvent(const SDL_Event& event) {
    if (isTickEvent(event))
        occasion = Occasion::Tick;
    else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        occasion = Occasion::Key;
    else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        occasion = Occasion::Click;
    else
        occasion = Occasion::Other;
}

void onLevelLoaded() {
    occasion = Occasion::Main;
    levelLoaded();
}

// The game's clock stands while the script is stopped: gettime() stays where it
// stood (moved on as often as the window is kept alive), and the ticks due
// meanwhile are dropped, not run in a burst.
std::chrono::steady_clock::time_point clockHeldSince;

void holdClockStill() {
    const auto now = std::chrono::steady_clock::now();
    runClock.start += now - clockHeldSince;
    clockHeldSince = now;
}

void stopClock(bool stopped) {
    if (stopped) {
        clockHeldSince = std::chrono::steady_clock::now();
        return;
    }
    holdClockStill();
    skipRecordedTicks();
}

// While the script is stopped the window is drawn and its close looked for;
// the rest of its events wait for the run to go on.
bool keepWindowAlive() {
    holdClockStill();
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) return false;
    renderFrame();
    return true;
}

// exitgame() and "end" end the process at once, as in vok: the client is told first.
[[noreturn]] void endWithSession(int status) {
    finishSession(status);
    std::_Exit(status);
}

}  // namespace

int runDebugCommand(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    if (int status = helpOrOptionError(line, "debug", usage); status >= 0) return status;
    if (line.folders.size() > 1) return badCommandLine("debug", "takes at most one folder");
    DapChannel channel;
    if (!openChannel(channel)) return 1;
    openDebugSession(channel, DebugHost{keepWindowAlive, stopClock, describeOccasion},
                     line.folders.empty() ? "" : line.folders[0]);
    const LaunchSettings launch = awaitLaunch();
    int status = noGame;
    if (launch.launched) {
        attachSession();
        setProcessEndHandler(endWithSession);
        DevRunHooks hooks;
        hooks.levelLoading = levelLoading;
        hooks.levelLoaded = onLevelLoaded;
        hooks.eachPass = serveSession;
        hooks.beforeEvent = noteEvent;
        hooks.missingFunction = missingFunctionCalled;
        status = playDevGame(launch.folder, "debug", hooks);
    }
    finishSession(status);
    closeChannel(channel);
    return status == noGame ? 0 : status;
}
