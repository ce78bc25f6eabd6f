#include "scene/picture_builtins.h"

#include <algorithm>

#include "common/level.h"
#include "interpreter/arguments.h"
#include "scene/picture.h"

int32_t showimage() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t flag = args.integer();
    if (Picture* picture = scriptPicture(index)) setShown(*picture, flag != 0);
    args.close();
    return 0;
}

int32_t moveimage() {
    ArgumentReader args = openArguments();
    // Each value gets its own local because C++ leaves the order in which a call's arguments are
    // evaluated open, and the reads must follow the script's order.
    int32_t index = args.integer();
    int32_t x = args.integer();
    int32_t y = args.integer();
    if (Picture* picture = scriptPicture(index)) setPosition(*picture, x, y);
    args.close();
    return 0;
}

int32_t getimagex() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    args.close();
    const Picture* picture = scriptPicture(index);
    // A picture standing at x = 0 and an index naming none both give 0.
    return picture ? picture->rect.x : 0;
}

int32_t getimagey() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    args.close();
    const Picture* picture = scriptPicture(index);
    return picture ? picture->rect.y : 0;
}

int32_t changesizeimage() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t w = args.integer();
    int32_t h = args.integer();
    if (Picture* picture = scriptPicture(index)) setSize(*picture, w, h);
    args.close();
    return 0;
}

int32_t loadimage() {
    ArgumentReader args = openArguments();
    std::string fileName = args.token();
    int32_t index = addScriptPicture(currentLevel.folder + fileName);
    args.close();
    return index;
}

int32_t deleteimage() {
    ArgumentReader args = openArguments();
    deleteScriptPicture(args.integer());
    args.close();
    return 0;
}

int32_t rotateimage() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t degrees = args.integer();
    if (Picture* picture = scriptPicture(index)) picture->angle = degrees;
    args.close();
    return 0;
}

int32_t flipimage() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t horizontal = args.integer();
    int32_t vertical = args.integer();
    if (Picture* picture = scriptPicture(index))
        picture->flip = static_cast<SDL_RendererFlip>((horizontal ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (vertical ? SDL_FLIP_VERTICAL : 0));
    args.close();
    return 0;
}

int32_t setimageframe() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t cell = args.integer();
    int32_t w = args.integer();
    int32_t h = args.integer();
    if (Picture* picture = scriptPicture(index)) setFrame(*picture, cell, w, h);
    args.close();
    return 0;
}

int32_t setimagealpha() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t alpha = args.integer();
    if (Picture* picture = scriptPicture(index)) picture->alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    args.close();
    return 0;
}
