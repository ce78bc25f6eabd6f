// sound/sound_formats.h: the two sound file formats that are decoded, WAVE and
// Ogg Vorbis, read as far as their headers before any decoder sees them.
//
// The mixer decodes a whole sound into memory, and its decoders trust what a
// file declares: a WAVE data chunk's length is allocated before it is read,
// and an Ogg stream is decoded for as long as it yields packets. So the file
// must be one that the decoders read the way it is checked here, and what it
// can decode to must be known before it is decoded: a WAVE file is its RIFF
// chunks up to the whole data chunk; an Ogg file is one Vorbis stream of pages
// that follow each other with no gap, each with its checksum right.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>

// Sample rates outside this range are refused: nothing plays at them, and
// resampling from a rate far below the device's multiplies a sound's size.
constexpr int64_t minSoundRate = 1000;
constexpr int64_t maxSoundRate = 384000;
// The most channels the mixer converts from.
constexpr int64_t maxSoundChannels = 8;

enum class SoundKind { Wave, Vorbis };

// What the headers say, enough to bound the decoding.
struct SoundHeader {
    SoundKind kind = SoundKind::Wave;
    SDL_AudioFormat format = AUDIO_S16LSB;  // the samples as the format's decoder gives them
    int channels = 0;
    int rate = 0;
    uint64_t decodedBytes = 0;  // the most the decoder gives, in `format`
};

// Null with `header` filled in, or why the bytes must not reach a decoder
// (a sentence for the failure message).
const char* readSoundHeader(const unsigned char* bytes, size_t size, SoundHeader& header);

// The checksum of the Ogg page of `size` bytes at `page`, as its header holds it.
uint32_t oggPageChecksum(const unsigned char* page, size_t size);
