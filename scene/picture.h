// scene/picture.h: pictures, the shared texture loader and the two picture lists.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// One drawable image. A plain value: copying or destroying it never releases its
// texture (script pictures' textures go at shutdown, all others with the renderer).
struct Picture {
    SDL_Rect rect = {0, 0, 0, 0};  // where it is drawn, stretched to w × h
    bool shown = false;
    std::string name;                // the image path, for failure messages
    SDL_Texture* texture = nullptr;  // none when loading failed
};

extern std::vector<Picture> scriptPictures;  // loaded by scripts, in loading order
extern std::vector<Picture> systemPictures;  // the selection frame, loaded at start-up

void setShown(Picture& picture, bool shown);
void setPosition(Picture& picture, int32_t x, int32_t y);
void setSize(Picture& picture, int32_t w, int32_t h);

// The selection frame: the first system picture, or null before start-up loaded it.
Picture* selectionFrame();

void loadSystemPictures();
void drawScriptPictures();
void drawSystemPictures();
void destroyScriptPictureTextures();
