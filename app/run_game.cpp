#include "app/builtin_table.h"
#include "app/event_loop.h"
#include "app/levels.h"
#include "app/quit_requests.h"
#include "app/shell.h"
#include "app/ticks.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/statements.h"

// Everything up to the end of the loop; the exit status.
static int runUntilQuit() {
    if (!initialize()) {
        consoleWrite("\nFailed to initialize!");
        return 1;
    }
    installBuiltinTable();
    if (!loadCurrentLevel()) return 1;
    watchForWindowClose();
    try {
        if (!runLevelMain()) return 1;
        startTickTimers();
        if (!runEventLoop()) return 1;
    } catch (const ScriptError&) {
        // reportError has printed the report; nothing of the abandoned script
        // run, nor of the loop, goes on.
        return 1;
    } catch (const ScriptStopped&) {
        // A quit that came while script code ran or waited for the console.
        return 0;
    }
    return 0;
}

int runGame() {
    catchQuitSignals();
    int status = runUntilQuit();
    shutdown();
    consoleFlush();
    return status;
}
