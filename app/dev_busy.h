// app/dev_busy.h: the notice of vok-dev over the game while one run of script
// code (main(), a timer's function, a key's) has gone on for more than a
// second: for how long, at which line of which function, and how to go on.
// It is drawn from the statement checkpoint, while the script runs, so that
// the window never looks frozen without a word.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "app/dev_overlay.h"

constexpr Uint64 busyNoticeAfter = 1000;  // ms of one run before the notice shows
constexpr Uint64 busyNoticeEvery = 250;   // ms between its updates

struct BusyNotice {
    Uint64 runStartedAt = 0;  // SDL_GetTicks64() when the run began
    Uint64 drawnAt = 0;       // when the notice was drawn last; 0 while it is not shown
    ErrorOverlay overlay;     // the game's frame as the notice began, and its lines
};

// A run of script code begins now.
void startScriptRun(BusyNotice& notice);
// At a checkpoint of the running code: shows the notice, or brings it up to
// date, once the run has taken long enough. The console gets it once, as it
// first shows.
void showBusyNotice(BusyNotice& notice, SDL_Renderer* renderer, const std::string& scriptName,
                    const std::vector<std::string>& fontPaths);
// The run has ended or was abandoned: the notice goes.
void endScriptRun(BusyNotice& notice);
