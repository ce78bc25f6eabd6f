#include "app/shell.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "app/app_state.h"
#include "app/gamepads.h"
#include "app/run_clock.h"
#include "app/ticks.h"
#include "common/config.h"
#include "interpreter/console.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/shape.h"
#include "scene/text.h"
#include "scene/unit.h"
#include "sound/sound.h"

// Every subsystem SDL_Init may start but the sensors.
static constexpr Uint32 sdlInitFlags = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK |
                                       SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
static_assert(sdlInitFlags == 0x7231, "start-up initialises the same subsystems on every SDL");
// The renderer is the second driver in SDL's list, not the first that fits.
static constexpr int rendererDriverIndex = 1;

static bool fail(const char* message) {
    consoleWrite(message);
    return false;
}

static bool failWithSdlError(const char* message, const char* end) {
    consoleWrite(message);
    consoleWrite(SDL_GetError());
    consoleWrite(end);
    return false;
}

// SDL's video drivers that show nothing on a screen.
static bool isScreenless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Without a display SDL falls back to a driver without a screen, and the game
// would play where nobody sees it; a driver asked for by name (SDL_VIDEODRIVER,
// as the benchmarks do) is taken as it is.
static bool fellBackToNoScreen() {
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && isScreenless(SDL_GetCurrentVideoDriver());
}

// The renderer's glFlush when it draws through OpenGL (or OpenGL ES), else null.
static void (*glFlushOf(SDL_Renderer* renderer))() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return nullptr;
    return reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

bool initialize() {
    if (!openDefaultFont()) return fail("\nCant load font!");
    setupUnitTypes();
    if (SDL_Init(sdlInitFlags) < 0) return failWithSdlError("SDL could not initialize! SDL_Error: ", "\n");
    if (fellBackToNoScreen()) {
        SDL_SetError("No display to open the window on");
        return failWithSdlError("SDL could not initialize! SDL_Error: ", "\n");
    }
    app.presentShowsNothing = isScreenless(SDL_GetCurrentVideoDriver());
    if (!SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"))
        return fail("\nWarning: Linear texture filtering not enabled!");
    app.window = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, screenWidth,
                                  screenHeight, SDL_WINDOW_SHOWN);
    if (!app.window) return failWithSdlError("Window could not be created! SDL_Error: ", "\n");
    // A renderer chosen by index leaves SDL's batching of draws off; on, the
    // copies of one texture in a row go to the driver as one draw.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    app.renderer = SDL_CreateRenderer(app.window, rendererDriverIndex,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!app.renderer) return failWithSdlError("\nRender is not loaded! SDL_Error: ", "");
    setSceneRenderer(app.renderer);
    if (app.presentShowsNothing) app.flushGl = glFlushOf(app.renderer);
    SDL_SetRenderDrawColor(app.renderer, 255, 255, 255, 255);
    openPluggedPads();
    loadSystemPictures();
    resetRunClock();  // the game's time counts from a window ready to play
    return true;
}

void drawScene() {
    SDL_RenderClear(app.renderer);
    drawScriptPictures();
    drawShapes();
    drawGameTexts();
    drawUnits();
    drawSystemPictures();
}

// Where a present neither shows nor waits for anything, the renderer may leave
// a frame's drawing queued, and frames that nobody waits for pile up in memory
// (some 60 MB a second with one text). On OpenGL a flush hands the frame to the
// driver, which keeps a few frames in flight and draws them while the next one
// is made; on another renderer the frame waits until it is drawn.
static void handOverFrame() {
    if (!app.flushGl) return waitUntilDrawn();
    SDL_RenderFlush(app.renderer);
    app.flushGl();
}

void renderFrame() {
    drawScene();
    if (app.presentShowsNothing) handOverFrame();
    SDL_RenderPresent(app.renderer);
}

void shutdown() {
    if (app.shutdownDone) return;
    app.shutdownDone = true;
    stopTickTimers();
    // Every texture and the font go while the renderer and the library are there.
    resetScene();
    setSceneRenderer(nullptr);
    if (app.renderer) SDL_DestroyRenderer(app.renderer);
    app.renderer = nullptr;
    app.flushGl = nullptr;
    if (app.window) SDL_DestroyWindow(app.window);
    app.window = nullptr;
    closeAudioDevice();
    closePads();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}
