#include "app/dev_busy.h"

#include <string>

#include "app/shell.h"
#include "interpreter/console.h"
#include "interpreter/state.h"

namespace {

// Where the running code stands: its line, counted from 1 as check counts
// lines (CR, LF, CR LF), and the function whose body holds it.
struct ScriptPlace {
    long line = 1;
    std::string function;
};

ScriptPlace runningPlace() {
    const LexerState& lexer = interp.lexer;
    ScriptPlace place;
    for (const char* at = lexer.programStart; at < lexer.programPos && at < lexer.programEnd; ++at)
        if (*at == '\r' || (*at == '\n' && (at == lexer.programStart || at[-1] != '\r'))) ++place.line;
    for (const FuncRecord& f : interp.script.functions)
        if (f.start <= lexer.programPos) place.function = f.name;
    return place;
}

}  // namespace

void startScriptRun(BusyNotice& notice) { notice.runStartedAt = SDL_GetTicks64(); }

void showBusyNotice(BusyNotice& notice, SDL_Renderer* renderer, const std::string& scriptName,
                    const std::vector<std::string>& fontPaths) {
    const Uint64 now = SDL_GetTicks64();
    if (now - notice.runStartedAt < busyNoticeAfter || (notice.drawnAt && now - notice.drawnAt < busyNoticeEvery))
        return;
    const bool first = !notice.drawnAt;
    if (first) {
        drawScene();
        notice.overlay.lastFrame = captureFrame(renderer);
    }
    notice.drawnAt = now;
    const ScriptPlace place = runningPlace();
    const std::string message = "the script has been running for " + std::to_string((now - notice.runStartedAt) / 1000) +
                                " s, at line " + std::to_string(place.line) + " of " + scriptName +
                                (place.function.empty() ? "" : " (function " + place.function + ")");
    const std::string hint = "Save or press F5 to restart. Close the window to quit.";
    if (first) {
        consoleWrite("\nvok-dev: " + message + ". " + hint + "\n");
        consoleFlush();
    }
    SDL_Texture* frame = notice.overlay.lastFrame;
    notice.overlay.lastFrame = nullptr;
    releaseErrorOverlay(notice.overlay);
    notice.overlay.lastFrame = frame;
    buildNoticeOverlay(notice.overlay, renderer, "Still running", "T" + message.substr(1), hint, fontPaths);
    drawErrorOverlay(renderer, notice.overlay);
}

void endScriptRun(BusyNotice& notice) {
    releaseErrorOverlay(notice.overlay);
    notice.drawnAt = 0;
}
