// Sound bytes to the mixer's chunks: what a loaded sound holds is the sound in
// the device's format and no more, whatever the mixer converted it in.
#include <gtest/gtest.h>
#include <malloc.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound/sound.h"
#include "sound/sound_guard.h"

namespace {

std::string le(uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A PCM WAVE file of `frames` frames of a rising ramp.
std::string waveFile(uint32_t rate, uint32_t channels, uint32_t bits, uint32_t frames) {
    const uint32_t frameBytes = channels * bits / 8;
    std::string data;
    for (uint32_t i = 0; i < frames * frameBytes; ++i) data.push_back(static_cast<char>(i * 7));
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
           le(channels, 2) + le(rate, 4) + le(rate * frameBytes, 4) + le(frameBytes, 2) + le(bits, 2) + "data" +
           le(static_cast<uint32_t>(data.size()), 4) + data;
}

struct SoundGuard : testing::Test {
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        openAudioDevice();
        ASSERT_TRUE(audio.deviceOpen) << SDL_GetError();
    }
    void TearDown() override {
        closeAudioDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
    }
};

// The mixer converted in a buffer of the file's samples times the conversion's
// growth factor and kept all of it: a mono sound at half the device's rate
// held some three times its own size beside it.
TEST_F(SoundGuard, ASoundHoldsItsOwnBytesAndNoConversionBuffer) {
    struct Case {
        uint32_t rate, channels, bits;
    };
    for (const Case& c : {Case{22050, 1, 16}, Case{8000, 1, 8}, Case{MIX_DEFAULT_FREQUENCY, 2, 16}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const std::string file = waveFile(c.rate, c.channels, c.bits, 50000);
        Mix_Chunk* chunk = decodeSound(reinterpret_cast<const unsigned char*>(file.data()), file.size(), 0);
        ASSERT_NE(chunk, nullptr) << SDL_GetError();
        EXPECT_GE(chunk->alen, 50000u * 2);
        EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096);
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
