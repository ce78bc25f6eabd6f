// scene/picture_builtins.h: the script's built-ins for pictures.
#pragma once
#include <cstdint>

int32_t showimage();
int32_t moveimage();
int32_t getimagex();
int32_t getimagey();
int32_t changesizeimage();
int32_t loadimage();
