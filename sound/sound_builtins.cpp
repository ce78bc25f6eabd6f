#include "sound/sound_builtins.h"

#include "common/level.h"
#include "interpreter/arguments.h"
#include "sound/sound.h"

int32_t loadsound() {
    ArgumentReader args = openArguments();
    std::string fileName = args.token();
    int32_t index = addSound(currentLevel.folder + fileName);
    args.close();
    return index;
}

int32_t playsound() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t volume = args.integer();
    playSound(index, volume, false);
    args.close();
    return 0;
}

int32_t loopsound() {
    ArgumentReader args = openArguments();
    int32_t index = args.integer();
    int32_t volume = args.integer();
    playSound(index, volume, true);
    args.close();
    return 0;
}

int32_t stopsound() {
    ArgumentReader args = openArguments();
    stopSound(args.integer());
    args.close();
    return 0;
}

int32_t stopallsounds() {
    openArguments().close();
    stopAllSounds();
    return 0;
}
