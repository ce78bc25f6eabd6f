#include "app/run_reset.h"

#include "app/app_state.h"
#include "app/builtin_table.h"
#include "app/run_clock.h"
#include "common/config.h"
#include "interpreter/state.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/text.h"
#include "scene/unit.h"
#include "sound/sound.h"
#include "timers/timers.h"

bool resetLevel() {
    resetInterpreter();
    installBuiltinTable();
    resetTimers();
    resetScene();
    resetSounds();
    // Start-up's own steps for the scene, in its order.
    bool fontOpened = openDefaultFont();
    setupUnitTypes();
    loadSystemPictures();
    return fontOpened;
}

bool resetRun() {
    if (app.window) {
        SDL_SetWindowFullscreen(app.window, 0);
        SDL_SetWindowTitle(app.window, windowTitle);
    }
    app.shutdownDone = false;
    const bool fontOpened = resetLevel();
    resetRunClock();
    return fontOpened;
}
