// app/dev_overlay.h: the error screen of vok-dev: the last frame of the game,
// dimmed, and over it the error in a few lines: what is wrong in plain
// English, the file and the line, the source line with a caret under the
// place, the report vok gives, and how to go on.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "dev/diagnostics.h"

struct OverlayLine {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect = {0, 0, 0, 0};  // where it is drawn, at its own size
};

struct ErrorOverlay {
    SDL_Texture* lastFrame = nullptr;  // the frame the error stopped; none: a white one
    std::vector<OverlayLine> lines;    // made once for the error, drawn every pass
    std::vector<SDL_Rect> panels;      // darker still, behind groups of lines, so the game never shows through text
};

// The frame drawn so far on the renderer (drawn, not yet presented), kept as a
// texture; null when the renderer cannot read it back.
SDL_Texture* captureFrame(SDL_Renderer* renderer);
// Makes the overlay's lines for the error in the first of the fonts that opens.
// Without any font the overlay is the dimmed frame alone.
void buildErrorOverlay(ErrorOverlay& overlay, SDL_Renderer* renderer, const Diagnostic& error,
                       const std::vector<std::string>& fontPaths);
// Draws the overlay as one whole frame and leaves the renderer's draw colour
// and blending as the game's frames expect them.
void drawErrorOverlay(SDL_Renderer* renderer, const ErrorOverlay& overlay);
// Releases its textures, the last frame's too.
void releaseErrorOverlay(ErrorOverlay& overlay);
