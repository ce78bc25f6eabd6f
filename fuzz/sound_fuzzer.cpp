// fuzz/sound_fuzzer.cpp: libFuzzer target over sound files. The bytes take the
// way of every loadsound: the headers checked, the decoding's memory bounded,
// the mixer's decoder run to a chunk, on SDL's silent audio driver.
//
// An odd first byte has the checksums of the Ogg pages put right before the
// rest, the file, is decoded, so that changed bytes of a page reach the
// decoder instead of stopping at the checksum.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/sound.h"
#include "sound/sound_formats.h"
#include "sound/sound_guard.h"

namespace {

// Keeps a run's inputs to sounds of a few MB: the bound is met as often and
// each input decodes quickly.
constexpr uint64_t fuzzHeldBytes = maxSoundBytes - (uint64_t{16} << 20);

void putChecksumsRight(std::vector<unsigned char>& bytes) {
    for (size_t at = 0; bytes.size() - at >= 27 && std::equal(bytes.begin() + at, bytes.begin() + at + 4, "OggS");) {
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at < 27 + segments) return;
        size_t pageBytes = 27 + segments;
        for (size_t i = 0; i < segments; ++i) pageBytes += bytes[at + 27 + i];
        if (bytes.size() - at < pageBytes) return;
        const uint32_t checksum = oggPageChecksum(bytes.data() + at, pageBytes);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<unsigned char>(checksum >> (8 * i));
        at += pageBytes;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_AUDIO);
    openAudioDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<unsigned char> bytes(data + 1, data + size);
    if (data[0] & 1) putChecksumsRight(bytes);
    Mix_FreeChunk(decodeSound(bytes.data(), bytes.size(), fuzzHeldBytes));
    return 0;
}
