/*
 * Holds the one scene value that the rest of the program shares, and empties it again while its
 * renderer still exists.
 */
#include "scene/scene.h"

SceneState scene;

void setSceneRenderer(SDL_Renderer* renderer) { scene.renderer = renderer; }

void setMousePosition(int32_t x, int32_t y) {
    scene.mouseX = x;
    scene.mouseY = y;
}

static void destroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

void resetScene() {
    for (const Picture& picture : scene.scriptPictures) destroyTexture(picture.texture);
    for (const Picture& picture : scene.systemPictures) destroyTexture(picture.texture);
    for (const auto& [id, text] : scene.gameTexts) {
        SDL_FreeSurface(text.surface);
        destroyTexture(text.texture);
    }
    for (const auto& [id, unit] : scene.units) destroyTexture(unit.picture.texture);
    if (scene.textFont) TTF_CloseFont(scene.textFont);
    SDL_Renderer* renderer = scene.renderer;
    // Comes after the releases, as dropping a Picture frees no texture; it also clears the
    // selection together with the units it points into, and zeroes pictureBytes.
    scene = SceneState{};
    scene.renderer = renderer;
}
