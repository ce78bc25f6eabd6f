// scene/picture_builtins.h: the script's built-ins for pictures. An index
// outside the script pictures changes nothing and reads as 0.
#pragma once
#include <cstdint>

int32_t showimage();        // (index, flag): shown while flag is non-zero
int32_t moveimage();        // (index, x, y)
int32_t getimagex();        // (index): x of the picture's rectangle
int32_t getimagey();        // (index): y of the picture's rectangle
int32_t changesizeimage();  // (index, w, h)
int32_t loadimage();        // (file name token): the new picture's index

// Extended. A deleted picture is an index that names nothing.
int32_t deleteimage();    // (index)
int32_t rotateimage();    // (index, degrees): turned clockwise about its centre
int32_t flipimage();      // (index, horizontal, vertical): mirrored while a flag is non-zero
int32_t setimageframe();  // (index, cell, w, h): one cell of a sheet, stretched to its rectangle
int32_t setimagealpha();  // (index, alpha): 0 clear .. 255 opaque, clamped
