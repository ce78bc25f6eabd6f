/*
 * Lets scripts load sounds from the level folder and play them by index.
 */
#include "sound/sound_builtins.h"

#include "common/config.h"
#include "interpreter/arguments.h"
#include "sound/sound.h"

int32_t loadsound() {
    ArgumentReader args = openArguments();
    std::string fileName = args.token();
    int32_t index = addSound(levelFolder + fileName);
    args.close();
    return index;
}

int32_t playsound() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t volume = args.integer();
    // Volume 200 plays as 128, and -5 becomes 0 and plays nothing.
    playSound(index, volume);
    args.close();
    return 0;
}
