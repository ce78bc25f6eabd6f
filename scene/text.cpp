#include "scene/text.h"

bool openDefaultFont() { return true; }
void drawGameTexts() {}
void closeTextFont() {}
