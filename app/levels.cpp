#include "app/levels.h"

#include "app/run_reset.h"
#include "common/level.h"
#include "interpreter/console.h"
#include "interpreter/loader.h"
#include "interpreter/statements.h"

LevelChange levelChange;

static void reportFailedLoad() { consoleWrite("\nFailed to load script.txt"); }

bool askForLevel(int32_t number) {
    if (!scriptLoadsAside(levelScriptPath(number).c_str())) {
        reportFailedLoad();
        return false;
    }
    levelChange.askedLevel = number;
    endRunAfterCall();
    return true;
}

bool leaveForAskedLevel() {
    currentLevel = {levelChange.askedLevel, levelFolderOf(levelChange.askedLevel)};
    if (resetLevel()) return true;
    consoleWrite("\nCant load font!");
    return false;
}

bool loadCurrentLevel() {
    if (loadScript(levelScriptPath(currentLevel.number).c_str())) return true;
    reportFailedLoad();
    return false;
}

bool runLevelMain() {
    for (;;) {
        try {
            callScriptFunction("main");
            return true;
        } catch (const ScriptRunEnded&) {
            if (!leaveForAskedLevel() || !loadCurrentLevel()) return false;
        }
    }
}

bool enterAskedLevel() { return leaveForAskedLevel() && loadCurrentLevel() && runLevelMain(); }
