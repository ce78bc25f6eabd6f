// scene/shape_builtins.h: the script's built-ins for rectangles and lines.
// An id that names no shape changes nothing and files nothing.
#pragma once
#include <cstdint>

int32_t createrect();      // (x, y, w, h): a filled black rectangle's id
int32_t createline();      // (x1, y1, x2, y2): a black line's id
int32_t setshapecolor();   // (id, r, g, b, a): the low byte of each
int32_t setshapefilled();  // (id, flag): a rectangle filled, or only its outline at 0
int32_t moveshape();       // (id, x, y): a rectangle's corner, a line's first end; a line keeps its run
int32_t resizeshape();     // (id, w, h): a rectangle's size, a line's run to its second end
int32_t showshape();       // (id, flag): drawn while flag is non-zero
int32_t deleteshape();     // (id)
