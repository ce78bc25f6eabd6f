#include "app/event_loop.h"

#include <SDL.h>

#include "app/app_state.h"
#include "app/shell.h"
#include "app/ticks.h"
#include "interpreter/console.h"
#include "scene/selection.h"
#include "timers/func_keys.h"

// Event types by the numbers SDL gives them.
constexpr Uint32 quitEventType = 256;
constexpr Uint32 keyDownEventType = 768;
constexpr Uint32 keyUpEventType = 769;
constexpr Uint32 mouseMotionEventType = 1024;
constexpr Uint32 mouseButtonDownEventType = 1025;
constexpr Uint32 mouseButtonUpEventType = 1026;
constexpr Uint8 leftButton = 1;
constexpr Uint8 rightButton = 3;

static void storeMousePosition(int32_t x, int32_t y) {
    mouseX = x;
    mouseY = y;
}

// A quit event sets `quit`; the rest of the queue is still handled. Ticks run at
// the first tick event of a pass only (`ticksRan`): ticks that come due while
// they run wait for the next pass, so the queue empties and the frame is drawn.
static void handleEvent(const SDL_Event& event, bool& quit, bool& ticksRan) {
    if (isTickEvent(event)) {
        if (ticksRan)
            deferTicks();
        else
            runPendingTicks();
        ticksRan = true;
        return;
    }
    switch (event.type) {
        case quitEventType:
            quit = true;
            break;
        case keyDownEventType:
        case keyUpEventType:
            scanHeldKeys();
            break;
        case mouseMotionEventType:
            storeMousePosition(event.motion.x, event.motion.y);
            onMouseMotion();
            break;
        case mouseButtonDownEventType:
            storeMousePosition(event.button.x, event.button.y);
            if (event.button.button == leftButton) onLeftPress();
            break;
        case mouseButtonUpEventType:
            storeMousePosition(event.button.x, event.button.y);
            if (event.button.button == leftButton) onLeftRelease();
            if (event.button.button == rightButton) onRightRelease();
            break;
        default:
            break;
    }
}

void runEventLoop() {
    SDL_Event event;
    bool quit = false;
    while (!quit) {
        bool ticksRan = false;
        while (SDL_PollEvent(&event)) handleEvent(event, quit, ticksRan);
        renderFrame();
        // Whatever the pass printed reaches a piped standard output now.
        consoleFlush();
    }
}
