// app/levels.h: the change from one level of the game to another. A script
// asks for a level (gotolevel); once the script code that asked returns, the
// level that runs ends as a reload ends it (resetLevel) and the new one is
// loaded from its own folder and its main() run, in the same window.
#pragma once
#include <cstdint>

struct LevelChange {
    int32_t askedLevel = 0;  // the level a script asked for last
};

extern LevelChange levelChange;

// Whether level `number` loads: it is loaded aside, as start-up would load it,
// and when it does not, the messages of a failed load are printed and the
// level that runs goes on. When it does, the running script run ends once the
// script function that the program called returns (ScriptRunEnded).
bool askForLevel(int32_t number);
// After ScriptRunEnded: the running level ends, everything of it goes, and
// the level asked for becomes the current one; its script is not loaded yet.
// False, with the start-up's message, when the game's font no longer opens.
bool leaveForAskedLevel();
// The vok's way into a level: loads the current level's script, with the
// messages of a failed load when it does not load; false then.
bool loadCurrentLevel();
// Runs main() of the level just loaded, then the main() of each level that it
// changes to in turn. False when one of those no longer loads.
bool runLevelMain();
// leaveForAskedLevel, loadCurrentLevel and runLevelMain: what the loop does
// when a script run ends for a level change.
bool enterAskedLevel();
