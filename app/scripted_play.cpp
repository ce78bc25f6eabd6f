#include "app/scripted_play.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "app/app_state.h"
#include "scene/selection.h"
#include "scene/unit.h"
#include "timers/func_keys.h"
#include "timers/script_timers.h"

static void runTicks(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        tickScriptTimers();
        tickUnits();
    }
}

void playScriptedTurn(int ticks) {
    runTicks(ticks);
    uint8_t allKeysHeld[scannedKeyCount];
    std::fill(std::begin(allKeysHeld), std::end(allKeysHeld), uint8_t{1});
    runHeldKeys(allKeysHeld, scannedKeyCount);
    mouseX = 10;
    mouseY = 10;
    onLeftPress();
    mouseX = 300;
    mouseY = 200;
    onMouseMotion();
    onLeftRelease();
    onRightRelease();
    onLeftPress();
    onLeftRelease();
    // The units sent by the right release walk.
    runTicks(ticks);
}
