#include "app/shell.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/app_state.h"
#include "app/ticks.h"
#include "interpreter/console.h"
#include "scene/picture.h"
#include "scene/text.h"
#include "scene/unit.h"

static bool shutdownDone = false;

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

bool initialize() {
    if (!openDefaultFont()) return fail("\nCant load font!");
    setupUnitTypes();
    if (SDL_Init(sdlInitFlags) < 0) return failWithSdlError("SDL could not initialize! SDL_Error: ", "\n");
    if (!SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"))
        return fail("\nWarning: Linear texture filtering not enabled!");
    appWindow = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, screenWidth,
                                 screenHeight, SDL_WINDOW_SHOWN);
    if (!appWindow) return failWithSdlError("Window could not be created! SDL_Error: ", "\n");
    appRenderer = SDL_CreateRenderer(appWindow, rendererDriverIndex,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!appRenderer) return failWithSdlError("\nRender is not loaded! SDL_Error: ", "");
    SDL_SetRenderDrawColor(appRenderer, 255, 255, 255, 255);
    loadSystemPictures();
    return true;
}

void renderFrame() {
    SDL_RenderClear(appRenderer);
    drawScriptPictures();
    drawGameTexts();
    drawUnits();
    drawSystemPictures();
    SDL_RenderPresent(appRenderer);
}

void shutdown() {
    if (shutdownDone) return;
    shutdownDone = true;
    stopTickTimers();
    destroyScriptPictureTextures();
    if (appRenderer) SDL_DestroyRenderer(appRenderer);
    appRenderer = nullptr;
    if (appWindow) SDL_DestroyWindow(appWindow);
    appWindow = nullptr;
    closeTextFont();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}
