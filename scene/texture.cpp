#include "scene/texture.h"

#include <SDL_image.h>

#include "app/app_state.h"
#include "interpreter/console.h"

SDL_Texture* loadTexture(const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(appRenderer, path.c_str());
    if (!texture) {
        consoleWrite("\n1Unable to load image ");
        consoleWrite(path);
        consoleWrite("! SDL Error: ");
        consoleWrite(SDL_GetError());
    }
    return texture;
}
