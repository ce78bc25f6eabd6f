#include "scene/text_builtins.h"

#include <string>

#include "interpreter/arguments.h"
#include "scene/scene.h"
#include "scene/text.h"

int32_t changeallfont() {
    ArgumentReader args = openArguments();
    std::string path = args.token();
    int32_t size = args.integer();
    changeFont(path, size);
    args.close();
    return 0;
}

int32_t changeallcolorfont() {
    ArgumentReader args = openArguments();
    // No range is enforced: 256 ends up as 0, 300 as 44 and -1 as 255.
    int32_t red = args.integer();
    int32_t green = args.integer();
    int32_t blue = args.integer();
    // Converting to an unsigned byte keeps the value modulo 256.
    setTextColor(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
    args.close();
    return 0;
}

int32_t createtext() {
    ArgumentReader args = openArguments();
    std::string string = args.token();
    int32_t x = args.integer();
    int32_t y = args.integer();
    int32_t w = args.integer();
    int32_t h = args.integer();
    // The id comes back even when the table is full and no text was filed under it.
    int32_t id = createGameText(string, SDL_Rect{x, y, w, h});
    args.close();
    return id;
}

int32_t deletetext() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    deleteGameText(id);
    args.close();
    return 0;
}

int32_t hidetext() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t flag = args.integer();
    // With an unknown id this lookup can file a default text and allocate an id, which then shows
    // in getlastgametext.
    setHidden(gameTextById(id), flag != 0);
    args.close();
    return 0;
}

int32_t getlastgametext() {
    openArguments().close();
    // Follows every id allocation, including those for default texts, not only the ones createtext
    // makes.
    return scene.textIds.last;
}

int32_t movegametext() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t x = args.integer();
    int32_t y = args.integer();
    setPosition(gameTextById(id), x, y);
    args.close();
    return 0;
}

int32_t getgametextx() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    args.close();
    return gameTextById(id).rect.x;
}

int32_t getgametexty() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    args.close();
    return gameTextById(id).rect.y;
}

int32_t setgametextwh() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t w = args.integer();
    int32_t h = args.integer();
    // Stretches the rendered string; the font size stays as it is.
    setSize(gameTextById(id), w, h);
    args.close();
    return 0;
}

int32_t changetext() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    // Avoids gameTextById, so that an unknown id allocates nothing.
    changeGameText(id, args.token());
    args.close();
    return 0;
}

int32_t changetextnumber() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    changeGameText(id, std::to_string(args.integer()));
    args.close();
    return 0;
}

int32_t settextcolor() {
    ArgumentReader args = openArguments();
    int32_t id = args.integer();
    int32_t red = args.integer();
    int32_t green = args.integer();
    int32_t blue = args.integer();
    if (GameText* text = findGameText(id))
        setOwnColor(*text, static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
    args.close();
    return 0;
}

int32_t fittext() {
    ArgumentReader args = openArguments();
    if (GameText* text = findGameText(args.integer())) fitToString(*text);
    args.close();
    return 0;
}
