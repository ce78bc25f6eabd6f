#include "sound/sound_guard.h"

#include "interpreter/file_read.h"
#include "sound/sound_formats.h"
#include "sound/vorbis_decoding.h"

namespace {

// The device's format, as the mixer converts every sound to it.
struct DeviceFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

bool queryDevice(DeviceFormat& device) {
    // Mix_QuerySpec returns how many times the device was opened, so 0 means that none is open.
    if (Mix_QuerySpec(&device.rate, &device.format, &device.channels) == 0) {
        SDL_SetError("Audio device hasn't been opened");
        return false;
    }
    return true;
}

// The loader's samples, then, when they are not in the device's format, a
// conversion buffer of the loader's bytes times the conversion's growth
// factor; a Vorbis stream's samples are held once more, as the WAVE file
// that the loader reads.
bool decodingBytes(const SoundHeader& header, const DeviceFormat& device, uint64_t& bytes) {
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, header.format, static_cast<Uint8>(header.channels), header.rate, device.format,
                          static_cast<Uint8>(device.channels), device.rate) < 0)
        return false;
    // For example, 10 MB of 16-bit mono Vorbis for a stereo device that otherwise matches has
    // len_mult 2: growth is 3, the WAVE copy adds 1, and the bound is 40 MB.
    const uint64_t growth = conversion.needed ? 1 + static_cast<uint64_t>(conversion.len_mult) : 1;
    bytes = header.decodedBytes * (growth + (header.kind == SoundKind::Vorbis ? 1 : 0));
    return true;
}

bool roomFor(uint64_t needed, uint64_t heldBytes) {
    if (heldBytes <= maxSoundBytes && needed <= maxSoundBytes - heldBytes) return true;
    SDL_SetError("Not enough room for the sound: sounds take at most %d MB together",
                 static_cast<int>(maxSoundBytes >> 20));
    return false;
}

bool isMusic(const SoundHeader& header) {
    const auto secondBytes = static_cast<uint64_t>(header.rate) * static_cast<uint64_t>(header.channels) * 2;
    return header.kind == SoundKind::Vorbis && header.decodedBytes > longestWholeSoundSeconds * secondBytes;
}

// The mixer keeps the whole buffer that it converted the sound in, the
// sound's bytes times the conversion's growth factor: a mono sound at half the
// device's rate held three times its own size beside it. Only the sound is
// kept, in a buffer cut to its size (shrinking it takes nothing more).
Mix_Chunk* keepOnlyTheSound(Mix_Chunk* chunk) {
    if (!chunk || !chunk->allocated || chunk->alen == 0) return chunk;
    if (void* samples = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(samples);
    return chunk;
}

}  // namespace

Mix_Chunk* decodeSound(const unsigned char* bytes, size_t size, uint64_t heldBytes) {
    DeviceFormat device;
    if (!queryDevice(device)) return nullptr;
    SoundHeader header;
    if (const char* refusal = readSoundHeader(bytes, size, header)) {
        SDL_SetError("%s", refusal);
        return nullptr;
    }
    uint64_t needed = 0;
    if (!decodingBytes(header, device, needed)) return nullptr;
    if (!roomFor(needed, heldBytes)) return nullptr;
    std::string wave;
    if (header.kind == SoundKind::Vorbis) {
        if (!decodeVorbisToWave(bytes, size, header, wave)) return nullptr;
        bytes = reinterpret_cast<const unsigned char*>(wave.data());
        size = wave.size();
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!source) return nullptr;
    return keepOnlyTheSound(Mix_LoadWAV_RW(source, 1));
}

bool loadSoundFile(const std::string& path, uint64_t heldBytes, Sound& sound) {
    std::string bytes;
    switch (readWholeFile(path.c_str(), maxSoundFileBytes, bytes)) {
        case FileRead::Read: break;
        case FileRead::NotOpened: SDL_SetError("Couldn't open %s", path.c_str()); return false;
        case FileRead::NotRegular: SDL_SetError("Not a regular file"); return false;
        case FileRead::ReadFailed: SDL_SetError("Error reading from datastream"); return false;
        case FileRead::TooLarge: SDL_SetError("File too large"); return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    SoundHeader header;
    DeviceFormat device;
    if (queryDevice(device) && !readSoundHeader(data, bytes.size(), header) && isMusic(header)) {
        if (!roomFor(bytes.size(), heldBytes)) return false;
        sound.heldBytes = bytes.size();
        sound.music = std::move(bytes);
        sound.musicHeader = header;
        return true;
    }
    sound.chunk = decodeSound(data, bytes.size(), heldBytes);
    if (sound.chunk) sound.heldBytes = sound.chunk->alen;
    return sound.chunk != nullptr;
}
