// scene/shape.h: rectangles and lines that scripts draw without a picture,
// in a colour of their own, drawn right after the script pictures and before
// the texts, in ascending id order.
#pragma once
#include <SDL.h>

#include <cstdint>

enum class ShapeKind : uint8_t { Rectangle, Line };

struct Shape {
    ShapeKind kind = ShapeKind::Rectangle;
    // A rectangle's corner and size; a line runs from (x, y) to (x + w, y + h),
    // which a move can take past 32 bits.
    int32_t x = 0, y = 0;
    int64_t w = 0, h = 0;
    SDL_Color color = {0, 0, 0, 255};  // alpha 0 is clear, 255 opaque
    bool filled = true;                // a rectangle's inside too, or only its outline
    bool shown = true;
};

// A shown shape of the kind under a newly allocated id; returns the id. While
// maxShapes are filed the id is allocated but no shape is filed.
int32_t createShape(ShapeKind kind, int32_t x, int32_t y, int64_t w, int64_t h);
// The shape filed under id, or null; files nothing.
Shape* findShape(int32_t id);
void deleteShape(int32_t id);

// Draws every shown shape on the scene's renderer, leaving its draw colour
// and blend mode as they were.
void drawShapes();
