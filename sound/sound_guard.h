// sound/sound_guard.h: sound files to the mixer's chunks, in bounded time and
// memory. The file is read once (a regular file of bounded size), its headers
// checked (sound_formats.h), the most memory its decoding can take worked out
// for the device's format and held against what is left for sounds, and only
// then decoded, from memory: a WAVE file by the mixer, a Vorbis stream first
// to a WAVE file in a child process (vorbis_decoding.h), then by the mixer.
// A long Vorbis stream is music instead: kept as read, and decoded only while
// it plays (music_stream.h).
#pragma once
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "sound/sound_formats.h"

// Largest sound file that is read: some six minutes of CD-quality WAVE.
constexpr size_t maxSoundFileBytes = size_t{64} << 20;
// The most memory that the sounds of a run hold together, decoded.
constexpr uint64_t maxSoundBytes = uint64_t{256} << 20;

// The sound in `bytes` as a chunk in the open device's format, or null with
// SDL's error text saying why: no device is open, the headers are refused, the
// decoding would take more at once (the decoded sound included) than is left
// of maxSoundBytes beside the `heldBytes` of the sounds loaded before, or the
// mixer does not decode it. A stop request while a Vorbis stream decodes
// leaves through ScriptStopped.
Mix_Chunk* decodeSound(const unsigned char* bytes, size_t size, uint64_t heldBytes);

// A Vorbis stream that can play longer than this is music.
constexpr int64_t longestWholeSoundSeconds = 30;

// A loaded sound: decoded whole, or music.
struct Sound {
    Mix_Chunk* chunk = nullptr;  // null for music
    std::string music;           // the music's file, as read
    SoundHeader musicHeader;
    uint64_t heldBytes = 0;      // the decoded chunk's, or the music file's, against maxSoundBytes
};

// The sound file at path: music when its headers say it is long, held against
// the bound by its own bytes, else decodeSound's chunk. False with SDL's error
// text saying why; a file that does not open gives "Couldn't open" and its
// path, as a picture's does.
bool loadSoundFile(const std::string& path, uint64_t heldBytes, Sound& sound);
