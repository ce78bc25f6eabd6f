#include "scene/picture.h"

std::vector<Picture> scriptPictures;
std::vector<Picture> systemPictures;

void setShown(Picture& picture, bool shown) { picture.shown = shown; }
void setPosition(Picture& picture, int32_t x, int32_t y) { picture.rect.x = x; picture.rect.y = y; }
void setSize(Picture& picture, int32_t w, int32_t h) { picture.rect.w = w; picture.rect.h = h; }
Picture* selectionFrame() { return systemPictures.empty() ? nullptr : &systemPictures[0]; }

void loadSystemPictures() {}
void drawScriptPictures() {}
void drawSystemPictures() {}
void destroyScriptPictureTextures() {}
