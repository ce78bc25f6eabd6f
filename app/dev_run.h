// app/dev_run.h: the game played as vok-dev run plays it (the error overlay,
// the restart on a save and on F5), for run itself and for the commands that
// play it with more around it.
#pragma once
#include <SDL.h>

#include <string>

// What a command that plays the game is told as it plays; any may be null.
struct DevRunHooks {
    void (*levelLoading)() = nullptr;  // before each load of the level script
    void (*levelLoaded)() = nullptr;   // after it, loaded or not, before main() runs
    void (*eachPass)() = nullptr;      // at the start of each pass of the loop
    void (*beforeEvent)(const SDL_Event& event) = nullptr;  // before the loop handles an event
    // A timer, a key or a click names a function that the script lacks; the
    // error shows once it returns.
    void (*missingFunction)(const char* name) = nullptr;
};

// Plays the game in `folder` (empty: the working folder) until it quits; the
// exit status. `command` names the command in messages.
int playDevGame(const std::string& folder, const char* command, const DevRunHooks& hooks);
