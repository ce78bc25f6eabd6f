// scene/picture.h: pictures, the shared texture loader and the two picture lists.
#pragma once

void loadSystemPictures();
void drawScriptPictures();
void drawSystemPictures();
void destroyScriptPictureTextures();
