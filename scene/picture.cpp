#include "scene/picture.h"

void loadSystemPictures() {}
void drawScriptPictures() {}
void drawSystemPictures() {}
void destroyScriptPictureTextures() {}
