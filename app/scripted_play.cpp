#include "app/scripted_play.h"

#include "app/mouse_buttons.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "scene/scene.h"
#include "scene/selection.h"
#include "scene/unit.h"
#include "timers/frame_function.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"

// Steps script timers and units one for one, whereas runPendingTicks runs each kind by its own
// period count.
static void runTicks(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        tickScriptTimers();
        tickUnits();
    }
}

void playScriptedTurn(int ticks) {
    runTicks(ticks);
    runFrameFunction();
    uint8_t allKeysHeld[scannedKeyCount];
    std::fill(std::begin(allKeysHeld), std::end(allKeysHeld), uint8_t{1});
    runHeldKeys(allKeysHeld, scannedKeyCount);
    setMousePosition(10, 10);
    pressLeftButton();
    setMousePosition(300, 200);
    onMouseMotion();
    releaseLeftButton();
    releaseRightButton();
    pressLeftButton();
    releaseLeftButton();
    // The units sent by the right release walk.
    runTicks(ticks);
}
