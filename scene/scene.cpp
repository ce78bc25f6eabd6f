#include "scene/scene.h"

SceneState scene;

void setSceneRenderer(SDL_Renderer* renderer) { scene.renderer = renderer; }

void waitUntilDrawn() {
    Uint32 pixel;
    const SDL_Rect one = {0, 0, 1, 1};
    SDL_RenderReadPixels(scene.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

void setMousePosition(int32_t x, int32_t y) {
    scene.mouseX = x;
    scene.mouseY = y;
}

void resetScene() {
    releaseAllImageTextures();
    for (auto& [id, text] : scene.gameTexts) releaseTextTexture(text.rendering);
    if (scene.textFont) TTF_CloseFont(scene.textFont);
    SDL_Renderer* renderer = scene.renderer;
    scene = SceneState{};
    scene.renderer = renderer;
}
