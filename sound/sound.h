// sound/sound.h: the audio device and the sounds that scripts load and play.
//
// The device is opened by the first sound that loads, so that a game without
// sounds neither waits for a device nor hears from its driver. Where none opens
// (no sound card, no sound server), the mixer runs on SDL's silent driver
// instead, so that a game loads and plays its sounds the same everywhere and
// only nobody hears them.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/sound_guard.h"

// The most sounds of one run; the memory they hold together is bounded too
// (sound_guard.h).
constexpr size_t maxSounds = 4096;
// Sounds that play at the same time; one more takes the place of the oldest.
constexpr int soundChannels = 16;

struct SoundState {
    bool deviceOpen = false;         // from the first load to shutdown
    std::vector<Sound> sounds;  // by index, as loadsound gave them out
    uint64_t soundBytes = 0;    // the bytes all of them hold
};

extern SoundState audio;

// Opens the mixer on the device, or on the silent driver, unless it is open;
// says nothing.
void openAudioDevice();
// Frees every sound and closes the mixer; shutdown calls it.
void closeAudioDevice();
// Stops and frees every sound: as just after start-up.
void resetSounds();

// Loads the sound file at path and returns its index, or prints why it does
// not load and returns -1.
int32_t addSound(const std::string& path);
// Plays the sound at that index once, or over and over until it is stopped,
// at volume 0..128 (clamped); an index that names no sound, or volume 0,
// plays nothing. A sound decoded whole plays on a channel of its own, the
// oldest one's when all are taken; music plays on the music channel, in place
// of the music that plays there.
void playSound(int32_t index, int32_t volume, bool loop);
// Stops every play of the sound at that index.
void stopSound(int32_t index);
// Stops every sound and the music.
void stopAllSounds();
