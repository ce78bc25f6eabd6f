/*
 * Defines the window, renderer and mouse position as globals, empty until set.
 */
#include "app/app_state.h"

SDL_Window* appWindow = nullptr;
SDL_Renderer* appRenderer = nullptr;
int32_t mouseX = 0;
int32_t mouseY = 0;
