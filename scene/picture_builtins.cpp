#include "scene/picture_builtins.h"

int32_t showimage() { return 0; }
int32_t moveimage() { return 0; }
int32_t getimagex() { return 0; }
int32_t getimagey() { return 0; }
int32_t changesizeimage() { return 0; }
int32_t loadimage() { return 0; }
