/*
 * Built-ins that let a script change the SDL window, end the game or read input. Each opens its
 * call's arguments, reads them in order and closes them before it returns; window calls are
 * skipped while app.window is null. The mouse and key built-ins ask SDL nothing themselves: they
 * return what scene and app hold at that moment.
 */
#include "app/window_builtins.h"

#include <string>

#include "app/app_state.h"
#include "app/shell.h"
#include "common/config.h"
#include "interpreter/arguments.h"
#include "interpreter/process_end.h"
#include "scene/scene.h"
#include "timers/func_keys.h"

int32_t changewindowname() {
    ArgumentReader args = openArguments();
    const std::string title = std::string(windowTitle) + " - " + args.token();
    if (app.window) SDL_SetWindowTitle(app.window, title.c_str());
    args.close();
    return 0;
}

int32_t fullscreen() {
    ArgumentReader args = openArguments();
    const int32_t mode = args.integer();
    if (app.window) SDL_SetWindowFullscreen(app.window, static_cast<Uint32>(mode));
    args.close();
    return 0;
}

int32_t exitgame() {
    openArguments().close();
    if (app.window) SDL_SetWindowFullscreen(app.window, 0);
    shutdown();
    // Nothing is returned to the script here, so endProcess must not come back.
    endProcess(0);
}

int32_t getmousex() {
    openArguments().close();
    return scene.mouseX;
}

int32_t getmousey() {
    openArguments().close();
    return scene.mouseY;
}

int32_t iskeydown() {
    ArgumentReader args = openArguments();
    const int32_t code = args.integer();
    args.close();
    // The key scan looks at the codes it can bind, no others.
    return code >= 0 && code < scannedKeyCount && app.keysDown[code] ? 1 : 0;
}
