#include "app/event_loop.h"

#include <SDL.h>

#include "app/app_state.h"
#include "app/frame_pacing.h"
#include "app/gamepads.h"
#include "app/levels.h"
#include "app/mouse_buttons.h"
#include "app/run_clock.h"
#include "app/shell.h"
#include "app/ticks.h"
#include "interpreter/console.h"
#include "interpreter/statements.h"
#include "scene/scene.h"
#include "scene/selection.h"
#include "timers/frame_function.h"
#include "timers/func_keys.h"

// A quit event sets `quit`; the rest of the queue is still handled. Ticks run at
// the first tick event of a pass only (`ticksRan`): ticks that come due while
// they run wait for the next pass, so the queue empties and the frame is drawn.
void handleEvent(const SDL_Event& event, LoopPass& pass) {
    if (isTickEvent(event)) {
        if (pass.ticksRan)
            deferTicks();
        else
            runPendingTicks();
        pass.ticksRan = true;
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            pass.quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.scancode < SDL_NUM_SCANCODES)
                app.keysDown[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
            runHeldKeys(app.keysDown, SDL_NUM_SCANCODES);
            break;
        case SDL_MOUSEMOTION:
            setMousePosition(event.motion.x, event.motion.y);
            onMouseMotion();
            break;
        case SDL_MOUSEBUTTONDOWN:
            setMousePosition(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT) pressLeftButton();
            break;
        case SDL_MOUSEBUTTONUP:
            setMousePosition(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT) releaseLeftButton();
            if (event.button.button == SDL_BUTTON_RIGHT) releaseRightButton();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            onPadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            onPadRemoved(event.cdevice.which);
            break;
        default:
            break;
    }
}

void runFrameStep() {
    timeFrame();
    runFrameFunction();
}

bool runEventLoop() {
    SDL_Event event;
    LoopPass pass;
    startFramePacing(app.window);
    startFrameClock();
    while (!pass.quit) {
        pass = LoopPass{};
        try {
            while (SDL_PollEvent(&event)) handleEvent(event, pass);
            if (!pass.quit && !stopRequested()) runFrameStep();
        } catch (const ScriptRunEnded&) {
            if (!enterAskedLevel()) return false;
            // The new level's ticks come from now on, as after start-up.
            skipRecordedTicks();
        }
        // A stop asked for from outside (a signal) ends the loop as a quit
        // event taken in this pass would.
        if (stopRequested()) pass.quit = true;
        renderFrame();
        // Whatever the pass printed reaches a piped standard output now.
        consoleFlush();
        if (!pass.quit) paceFrame();
    }
    return true;
}
