// app/app_state.h: the application's own state: the window and the one
// renderer, which a reload in the same window keeps.
#pragma once
#include <SDL.h>

struct AppState {
    SDL_Window* window = nullptr;      // none until start-up makes it
    SDL_Renderer* renderer = nullptr;  // made with the window; the scene draws on it
    bool presentShowsNothing = false;  // the video driver has no screen (start-up finds out)
    // There, with a renderer on OpenGL, its glFlush; else null.
    void (*flushGl)() = nullptr;
    bool shutdownDone = false;         // shutdown runs at most once per run
    // By scancode, 1 for a key that is down as the key events taken so far
    // leave it: the key scan reads the keyboard as it stood at each event.
    uint8_t keysDown[SDL_NUM_SCANCODES] = {};
};

extern AppState app;
