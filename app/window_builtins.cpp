#include "app/window_builtins.h"

#include <string>

#include "app/app_state.h"
#include "app/shell.h"
#include "interpreter/arguments.h"
#include "interpreter/process_end.h"

int32_t changewindowname() {
    openArguments();
    const std::string title = std::string(windowTitle) + " - " + tokenArgument();
    if (appWindow) SDL_SetWindowTitle(appWindow, title.c_str());
    closeArguments();
    return 0;
}

int32_t fullscreen() {
    openArguments();
    const int32_t mode = intArgument();
    if (appWindow) SDL_SetWindowFullscreen(appWindow, static_cast<Uint32>(mode));
    closeArguments();
    return 0;
}

int32_t exitgame() {
    openArguments();
    closeArguments();
    if (appWindow) SDL_SetWindowFullscreen(appWindow, 0);
    shutdown();
    endProcess(0);
}

int32_t getmousex() {
    openArguments();
    closeArguments();
    return mouseX;
}

int32_t getmousey() {
    openArguments();
    closeArguments();
    return mouseY;
}
