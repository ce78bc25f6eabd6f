#include "sound/sound.h"

#include <SDL.h>

#include <algorithm>

#include "interpreter/console.h"
#include "sound/music_stream.h"

SoundState audio;

// Short buffers, so that a sound starts within some 25 ms of its playsound.
static constexpr int deviceBufferFrames = 1024;

static bool openMixer() {
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, deviceBufferFrames) == 0;
}

void openAudioDevice() {
    if (audio.deviceOpen) return;
    audio.deviceOpen = openMixer();
    if (!audio.deviceOpen) {
        // SDL opens devices only on the driver its audio started with.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        audio.deviceOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer();
    }
    if (audio.deviceOpen) Mix_AllocateChannels(soundChannels);
}

void stopAllSounds() {
    if (!audio.deviceOpen) return;
    Mix_HaltChannel(-1);
    stopMusic();
}

void resetSounds() {
    stopAllSounds();
    for (const Sound& sound : audio.sounds) Mix_FreeChunk(sound.chunk);
    audio.sounds.clear();
    audio.soundBytes = 0;
}

void closeAudioDevice() {
    resetSounds();
    if (audio.deviceOpen) Mix_CloseAudio();
    audio.deviceOpen = false;
    Mix_Quit();
}

// The loader's own message, in the form of the picture list's: the name, a
// full stop, three spaces and SDL's error text.
static int32_t reportUnloadedSound(const std::string& path) {
    consoleWrite("\nCant load sound: ");
    consoleWrite(path);
    consoleWrite(".   ");
    consoleWrite(SDL_GetError());
    return -1;
}

int32_t addSound(const std::string& path) {
    if (audio.sounds.size() >= maxSounds) {
        SDL_SetError("Too many sounds loaded");
        return reportUnloadedSound(path);
    }
    openAudioDevice();
    Sound sound;
    if (!loadSoundFile(path, audio.soundBytes, sound)) return reportUnloadedSound(path);
    audio.soundBytes += sound.heldBytes;
    audio.sounds.push_back(std::move(sound));
    return static_cast<int32_t>(audio.sounds.size() - 1);
}

static const Sound* soundAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= audio.sounds.size()) return nullptr;
    return &audio.sounds[static_cast<size_t>(index)];
}

void playSound(int32_t index, int32_t volume, bool loop) {
    const Sound* sound = soundAt(index);
    volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
    if (!sound || volume == 0) return;
    if (!sound->chunk) {
        startMusic(sound->music, sound->musicHeader, volume, loop, index);
        return;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_Volume(channel, volume);
    Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0);
}

void stopSound(int32_t index) {
    const Sound* sound = soundAt(index);
    if (!sound) return;
    if (!sound->chunk) {
        if (playingMusic() == index) stopMusic();
        return;
    }
    for (int channel = 0; channel < soundChannels; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->chunk) Mix_HaltChannel(channel);
}
