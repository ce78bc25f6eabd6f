#include "sound/vorbis_decoding.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "interpreter/statements.h"
#include "platform/platform.h"
#include "sound/vorbis_child.h"

namespace {

// Longer than any sound within the memory bound takes to decode.
constexpr Uint32 decodingLimitMilliseconds = 30000;
// How often the wait for the decoder looks for a stop request.
constexpr int stopLookMilliseconds = 20;
constexpr size_t waveHeaderBytes = 44;

void putLe(std::string& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

void writeWaveHeader(std::string& wave, const SoundHeader& header) {
    const auto dataBytes = static_cast<uint32_t>(wave.size() - waveHeaderBytes);
    const auto channels = static_cast<uint32_t>(header.channels), rate = static_cast<uint32_t>(header.rate);
    std::memcpy(&wave[0], "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0", 22);
    putLe(wave, 4, dataBytes + 36, 4);
    putLe(wave, 22, channels, 2);
    putLe(wave, 24, rate, 4);
    putLe(wave, 28, rate * channels * 2, 4);
    putLe(wave, 32, channels * 2, 2);
    putLe(wave, 34, 16, 2);
    std::memcpy(&wave[36], "data", 4);
    putLe(wave, 40, dataBytes, 4);
}

// The decoder's child; ending it stops a child still running and waits for
// it, also when a stop request leaves through it.
struct DecoderChild {
    PlatformChild child;
    ~DecoderChild() { endChild(child); }
};

// Reads the child's samples after the header's room in `wave` until the end,
// the bound or the time limit. It looks for a stop request as often as script
// code does, so that a quit does not wait for a long decoding.
const char* collectSamples(PlatformChild& child, uint64_t maxBytes, std::string& wave) {
    const Uint32 start = SDL_GetTicks();
    char buffer[65536];
    for (;;) {
        lookForStop();
        if (SDL_GetTicks() - start >= decodingLimitMilliseconds) return "Vorbis stream that does not decode in time";
        size_t got = 0;
        const ChildOutput read = readFromChild(child, buffer, sizeof buffer, stopLookMilliseconds, got);
        if (read == ChildOutput::Failed) return "Lost the Vorbis decoder";
        if (read == ChildOutput::NotYet) continue;
        if (read == ChildOutput::End) break;
        if (wave.size() - waveHeaderBytes + got > maxBytes)
            return "Vorbis stream that decodes to more than its packets hold";
        wave.append(buffer, got);
    }
    if (!childSucceeded(child)) return "Damaged Vorbis stream";
    if (wave.size() == waveHeaderBytes) return "Vorbis stream without a sound";
    return nullptr;
}

}  // namespace

bool decodeVorbisToWave(const unsigned char* bytes, size_t size, const SoundHeader& header, std::string& wave) {
    DecoderChild decoder;
    // One chunk past the bound shows a stream that decodes to more.
    if (!startVorbisDecoder(decoder.child, bytes, size, header, DecoderOptions{}, header.decodedBytes + 65536))
        return false;
    wave.reserve(waveHeaderBytes + header.decodedBytes);
    wave.assign(waveHeaderBytes, '\0');
    if (const char* failure = collectSamples(decoder.child, header.decodedBytes, wave)) {
        SDL_SetError("%s", failure);
        return false;
    }
    writeWaveHeader(wave, header);
    return true;
}
