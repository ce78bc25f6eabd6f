#include "sound/vorbis_decoding.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "interpreter/statements.h"
#include "platform/platform.h"

namespace {

// Longer than any sound within the memory bound takes to decode.
constexpr Uint32 decodingLimitMilliseconds = 30000;
// How often the wait for the decoder looks for a stop request.
constexpr int stopLookMilliseconds = 20;
constexpr size_t waveHeaderBytes = 44;

// The stream as a seekable file in memory, as the mixer would hand it to the
// decoder.
struct MemoryFile {
    const unsigned char* bytes;
    size_t size;
    size_t at = 0;
};

size_t readMemory(void* buffer, size_t itemSize, size_t items, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (itemSize == 0) return 0;
    const size_t count = std::min(items, (file->size - file->at) / itemSize);
    std::memcpy(buffer, file->bytes + file->at, count * itemSize);
    file->at += count * itemSize;
    return count;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file->size);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->at) : size;
    if (offset < -base || offset > size - base) return -1;
    file->at = static_cast<size_t>(base + offset);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

// What the decoder works on, apart from the program.
struct DecodingWork {
    const unsigned char* bytes;
    size_t size;
    const SoundHeader& header;
};

// Apart from the program: nothing of SDL or the game, only the decoder, its
// samples (16-bit, little-endian) written to `output` until the stream or its
// first error ends. Status 1: the decoder does not take the stream as the
// headers were read.
int decodeApart(void* context, int output) {
    const auto& work = *static_cast<const DecodingWork*>(context);
    MemoryFile file{work.bytes, work.size};
    OggVorbis_File stream;
    if (ov_open_callbacks(&file, &stream, nullptr, 0, {readMemory, seekMemory, nullptr, tellMemory}) != 0) return 1;
    const vorbis_info* info = ov_info(&stream, -1);
    if (!info || info->channels != work.header.channels || info->rate != work.header.rate) return 1;
    char buffer[8192];
    int section = 0;
    for (long got = 1; got > 0 || got == OV_HOLE;) {
        got = ov_read(&stream, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got > 0 && !writeToParent(output, buffer, static_cast<size_t>(got))) return 1;
    }
    return 0;
}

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
    DecodingWork work{bytes, size, header};
    DecoderChild decoder;
    // One chunk past the bound shows a stream that decodes to more.
    if (!startChild(decoder.child, {decodeApart, &work, header.decodedBytes + 65536})) {
        SDL_SetError("Couldn't start the Vorbis decoder");
        return false;
    }
    wave.reserve(waveHeaderBytes + header.decodedBytes);
    wave.assign(waveHeaderBytes, '\0');
    if (const char* failure = collectSamples(decoder.child, header.decodedBytes, wave)) {
        SDL_SetError("%s", failure);
        return false;
    }
    writeWaveHeader(wave, header);
    return true;
}
