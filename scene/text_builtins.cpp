#include "scene/text_builtins.h"

#include "interpreter/arguments.h"
#include "scene/scene.h"
#include "scene/text.h"

int32_t changeallfont() {
    openArguments();
    std::string path = tokenArgument();
    skipSeparator();
    int32_t size = intArgument();
    changeFont(path, size);
    closeArguments();
    return 0;
}

int32_t changeallcolorfont() {
    openArguments();
    int32_t red = intArgument();
    skipSeparator();
    int32_t green = intArgument();
    skipSeparator();
    int32_t blue = intArgument();
    // Converting to an unsigned byte keeps the value modulo 256.
    setTextColor(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
    closeArguments();
    return 0;
}

int32_t createtext() {
    openArguments();
    std::string string = tokenArgument();
    skipSeparator();
    int32_t x = intArgument();
    skipSeparator();
    int32_t y = intArgument();
    skipSeparator();
    int32_t w = intArgument();
    skipSeparator();
    int32_t h = intArgument();
    int32_t id = createGameText(string, SDL_Rect{x, y, w, h});
    closeArguments();
    return id;
}

int32_t deletetext() {
    openArguments();
    int32_t id = intArgument();
    deleteGameText(id);
    closeArguments();
    return 0;
}

int32_t hidetext() {
    openArguments();
    int32_t id = intArgument();
    skipSeparator();
    int32_t flag = intArgument();
    setHidden(gameTextById(id), flag != 0);
    closeArguments();
    return 0;
}

int32_t getlastgametext() {
    openArguments();
    closeArguments();
    return scene.textIds.last;
}

int32_t movegametext() {
    openArguments();
    int32_t id = intArgument();
    skipSeparator();
    int32_t x = intArgument();
    skipSeparator();
    int32_t y = intArgument();
    setPosition(gameTextById(id), x, y);
    closeArguments();
    return 0;
}

int32_t getgametextx() {
    openArguments();
    int32_t id = intArgument();
    closeArguments();
    return gameTextById(id).rect.x;
}

int32_t getgametexty() {
    openArguments();
    int32_t id = intArgument();
    closeArguments();
    return gameTextById(id).rect.y;
}

int32_t setgametextwh() {
    openArguments();
    int32_t id = intArgument();
    skipSeparator();
    int32_t w = intArgument();
    skipSeparator();
    int32_t h = intArgument();
    setSize(gameTextById(id), w, h);
    closeArguments();
    return 0;
}
