#include "app/window_builtins.h"

#include <string>

#include "app/app_state.h"
#include "app/shell.h"
#include "common/config.h"
#include "interpreter/arguments.h"
#include "interpreter/process_end.h"
#include "scene/scene.h"

int32_t changewindowname() {
    openArguments();
    const std::string title = std::string(windowTitle) + " - " + tokenArgument();
    if (app.window) SDL_SetWindowTitle(app.window, title.c_str());
    closeArguments();
    return 0;
}

int32_t fullscreen() {
    openArguments();
    const int32_t mode = intArgument();
    if (app.window) SDL_SetWindowFullscreen(app.window, static_cast<Uint32>(mode));
    closeArguments();
    return 0;
}

int32_t exitgame() {
    openArguments();
    closeArguments();
    if (app.window) SDL_SetWindowFullscreen(app.window, 0);
    shutdown();
    endProcess(0);
}

int32_t getmousex() {
    openArguments();
    closeArguments();
    return scene.mouseX;
}

int32_t getmousey() {
    openArguments();
    closeArguments();
    return scene.mouseY;
}
