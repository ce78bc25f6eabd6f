// debugger/debug_session.h: the debug adapter: one session of the Debug
// Adapter Protocol over a channel, attached to the interpreter while the game
// plays. The program that plays the game hands it a host, which keeps the
// window alive while the script is stopped and tells what runs the script.
//
// The session answers requests as they come: before the launch while it
// waits for it, at every pass of the game's loop, at the interpreter's looks
// while script code runs, and all the while the script is stopped.
#pragma once
#include <string>

#include "debugger/dap_channel.h"

struct DebugHost {
    // While stopped, between requests: takes the window's events and draws it
    // again; false once the window was closed, which ends the session.
    bool (*whileStopped)();
    // The script stops (true) and goes on (false): the game's clock with it.
    void (*clockStopped)(bool stopped);
    // What runs the script code now, for the bottom of the call stack: "main()",
    // "timer 3", "key 40", "click".
    std::string (*occasion)();
};

struct LaunchSettings {
    bool launched = false;  // false: the client left, or ended the session, before launching
    std::string folder;     // the game folder to play, absolute
};

// The session starts on the channel, which must stay open while it lasts. A
// launch that names no folder plays `defaultFolder` (empty: the working folder).
void openDebugSession(DapChannel& channel, const DebugHost& host, const std::string& defaultFolder);
// Answers the requests up to the launch and the end of the configuration.
LaunchSettings awaitLaunch();
// From now on the interpreter reports to the session, and the script's console
// output goes to the client as output events.
void attachSession();
// Around each load of the level script: a script error while it loads is no
// error of a run; once loaded, the breakpoints are placed in the new text.
void levelLoading();
void levelLoaded();
// Answers the requests that have come, and sends what the script printed.
void serveSession();
// A run was to call a function that the script lacks: with the "script
// errors" filter the game stops there, between runs.
void missingFunctionCalled(const char* name);
// The game has ended with `status` (or never started, for noGame): the client
// is told, and its last requests answered.
constexpr int noGame = -1;
void finishSession(int status);
