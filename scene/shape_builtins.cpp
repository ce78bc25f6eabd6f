#include "scene/shape_builtins.h"

#include "interpreter/arguments.h"
#include "scene/shape.h"

int32_t createrect() {
    ArgumentReader args = openArguments();
    int32_t x = args.integer();
    int32_t y = args.integer();
    int32_t w = args.integer();
    int32_t h = args.integer();
    int32_t id = createShape(ShapeKind::Rectangle, x, y, w, h);
    args.close();
    return id;
}

int32_t createline() {
    ArgumentReader args = openArguments();
    int32_t x1 = args.integer();
    int32_t y1 = args.integer();
    int32_t x2 = args.integer();
    int32_t y2 = args.integer();
    int32_t id = createShape(ShapeKind::Line, x1, y1, int64_t{x2} - x1, int64_t{y2} - y1);
    args.close();
    return id;
}

int32_t setshapecolor() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t red = args.integer();
    int32_t green = args.integer();
    int32_t blue = args.integer();
    int32_t alpha = args.integer();
    if (Shape* shape = findShape(id))
        shape->color = {static_cast<Uint8>(red), static_cast<Uint8>(green), static_cast<Uint8>(blue),
                        static_cast<Uint8>(alpha)};
    args.close();
    return 0;
}

int32_t setshapefilled() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t flag = args.integer();
    if (Shape* shape = findShape(id)) shape->filled = flag != 0;
    args.close();
    return 0;
}

int32_t moveshape() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t x = args.integer();
    int32_t y = args.integer();
    if (Shape* shape = findShape(id)) {
        shape->x = x;
        shape->y = y;
    }
    args.close();
    return 0;
}

int32_t resizeshape() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t w = args.integer();
    int32_t h = args.integer();
    if (Shape* shape = findShape(id)) {
        shape->w = w;
        shape->h = h;
    }
    args.close();
    return 0;
}

int32_t showshape() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t flag = args.integer();
    if (Shape* shape = findShape(id)) shape->shown = flag != 0;
    args.close();
    return 0;
}

int32_t deleteshape() {
    ArgumentReader args = openArguments();
    deleteShape(args.integer());
    args.close();
    return 0;
}
