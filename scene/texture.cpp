#include "scene/texture.h"

#include "interpreter/console.h"
#include "scene/image_guard.h"
#include "scene/scene.h"

SDL_Texture* loadTexture(const std::string& path) {
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = loadImageSurface(path)) {
        texture = SDL_CreateTextureFromSurface(scene.renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        consoleWrite("\n1Unable to load image ");
        consoleWrite(path);
        consoleWrite("! SDL Error: ");
        consoleWrite(SDL_GetError());
    }
    return texture;
}
