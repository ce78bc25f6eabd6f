// app/app_state.h: the fixed configuration of a run and the application state
// that the other subsystems reach: the window, the one renderer, the mouse.
#pragma once
#include <SDL.h>

#include <cstdint>

constexpr char levelFolder[] = "levels/level1/";
constexpr char scriptPath[] = "levels/level1//script.txt";
constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr char windowTitle[] = "Vok";

extern SDL_Window* appWindow;      // none until start-up makes it
extern SDL_Renderer* appRenderer;  // every texture is made and drawn on this one
extern int32_t mouseX;             // of the latest mouse event the loop took
extern int32_t mouseY;
