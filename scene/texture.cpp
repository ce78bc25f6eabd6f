#include "scene/texture.h"

#include <SDL_image.h>

#include "interpreter/console.h"
#include "scene/scene.h"

SDL_Texture* loadTexture(const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(scene.renderer, path.c_str());
    if (!texture) {
        consoleWrite("\n1Unable to load image ");
        consoleWrite(path);
        consoleWrite("! SDL Error: ");
        consoleWrite(SDL_GetError());
    }
    return texture;
}
