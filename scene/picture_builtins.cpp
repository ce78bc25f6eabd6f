#include "scene/picture_builtins.h"

#include "common/config.h"
#include "interpreter/arguments.h"
#include "scene/picture.h"

int32_t showimage() {
    openArguments();
    int32_t index = intArgument();
    skipSeparator();
    int32_t flag = intArgument();
    if (Picture* picture = scriptPicture(index)) setShown(*picture, flag != 0);
    closeArguments();
    return 0;
}

int32_t moveimage() {
    openArguments();
    int32_t index = intArgument();
    skipSeparator();
    int32_t x = intArgument();
    skipSeparator();
    int32_t y = intArgument();
    if (Picture* picture = scriptPicture(index)) setPosition(*picture, x, y);
    closeArguments();
    return 0;
}

int32_t getimagex() {
    openArguments();
    int32_t index = intArgument();
    closeArguments();
    const Picture* picture = scriptPicture(index);
    return picture ? picture->rect.x : 0;
}

int32_t getimagey() {
    openArguments();
    int32_t index = intArgument();
    closeArguments();
    const Picture* picture = scriptPicture(index);
    return picture ? picture->rect.y : 0;
}

int32_t changesizeimage() {
    openArguments();
    int32_t index = intArgument();
    skipSeparator();
    int32_t w = intArgument();
    skipSeparator();
    int32_t h = intArgument();
    if (Picture* picture = scriptPicture(index)) setSize(*picture, w, h);
    closeArguments();
    return 0;
}

int32_t loadimage() {
    openArguments();
    std::string fileName = tokenArgument();
    int32_t index = addScriptPicture(levelFolder + fileName);
    closeArguments();
    return index;
}
