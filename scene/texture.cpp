/*
 * Turns image files into textures while keeping a running total of the bytes they take.
 */
#include "scene/texture.h"

#include "interpreter/console.h"
#include "scene/image_guard.h"
#include "scene/scene.h"

void reportUnloadedTexture(const std::string& path) {
    consoleWrite("\n1Unable to load image ");
    consoleWrite(path);
    consoleWrite("! SDL Error: ");
    consoleWrite(SDL_GetError());
}

// Pitch is the length of a row in bytes, padding included: pitch 400 and height 50 give 20000.
static uint64_t surfaceBytes(const SDL_Surface* surface) {
    return static_cast<uint64_t>(surface->pitch) * static_cast<uint64_t>(surface->h);
}

SDL_Texture* loadTexture(const std::string& path, uint64_t& bytes) {
    SDL_Texture* texture = nullptr;
    bytes = 0;
    if (SDL_Surface* surface = loadImageSurface(path)) {
        const uint64_t size = surfaceBytes(surface);
        // A total exactly at the limit still loads.
        if (scene.pictureBytes + size > scene.pictureByteLimit)
            SDL_SetError("Out of memory");
        else
            texture = SDL_CreateTextureFromSurface(scene.renderer, surface);
        SDL_FreeSurface(surface);
        if (texture) bytes = size;
    }
    // After a failure bytes is still 0, so the total stays unchanged.
    scene.pictureBytes += bytes;
    if (!texture) reportUnloadedTexture(path);
    return texture;
}
