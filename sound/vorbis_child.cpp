#include "sound/vorbis_child.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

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
    DecoderOptions options;
};

// Apart from the program: nothing of SDL or the game, only the decoder, its
// samples written to `output` until the stream or its first error ends, or,
// looping, until the work is ended. A pass that gives nothing ends a loop too.
int decodeApart(void* context, int output) {
    const auto& work = *static_cast<const DecodingWork*>(context);
    MemoryFile file{work.bytes, work.size};
    OggVorbis_File stream;
    if (ov_open_callbacks(&file, &stream, nullptr, 0, {readMemory, seekMemory, nullptr, tellMemory}) != 0) return 1;
    const vorbis_info* info = ov_info(&stream, -1);
    if (!info || info->channels != work.header.channels || info->rate != work.header.rate) return 1;
    char buffer[8192];
    int section = 0;
    uint64_t passBytes = 0;
    for (;;) {
        const long got = ov_read(&stream, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == OV_HOLE) continue;
        if (got > 0) {
            passBytes += static_cast<uint64_t>(got);
            if (work.options.boundEachPass && passBytes > work.header.decodedBytes) return 1;
            if (!writeToParent(output, buffer, static_cast<size_t>(got))) return 1;
            continue;
        }
        if (got < 0 || !work.options.loop || passBytes == 0) return 0;
        if (ov_pcm_seek(&stream, 0) != 0) return 1;
        passBytes = 0;
    }
}

}  // namespace

bool startVorbisDecoder(PlatformChild& child, const unsigned char* bytes, size_t size, const SoundHeader& header,
                        DecoderOptions options, size_t outputBound) {
    DecodingWork work{bytes, size, header, options};
    if (startChild(child, {decodeApart, &work, outputBound})) return true;
    SDL_SetError("Couldn't start the Vorbis decoder");
    return false;
}
