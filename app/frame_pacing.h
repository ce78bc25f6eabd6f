// app/frame_pacing.h: holds the loop to the display's refresh rate where
// presenting a frame does not wait for the display (no vsync: Xvfb, SDL's
// offscreen driver, some drivers). A pass that took most of a period already,
// as one whose present waited does, is never held back.
#pragma once
#include <SDL.h>

constexpr int fallbackRefreshRate = 60;  // Hz, for a display that does not say

// Takes the refresh rate of the window's display (fallbackRefreshRate without
// a window); the pass that runs now is the first.
void startFramePacing(SDL_Window* window);
// After a pass's present: waits until a period has passed since the pass
// began, unless the pass took most of one; the next pass begins on return.
void paceFrame();
