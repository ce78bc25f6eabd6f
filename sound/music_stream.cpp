#include "sound/music_stream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "platform/platform.h"
#include "sound/vorbis_child.h"

namespace {

// One music that plays: its decoder, and what the audio thread keeps of it.
struct MusicPlay {
    int32_t index = -1;
    PlatformChild decoder;
    SDL_AudioStream* converter = nullptr;  // the decoder's samples to the device's format
    SDL_AudioFormat deviceFormat = AUDIO_S16SYS;
    int volume = 0;
    size_t frameBytes = 0;  // of one frame of the decoder's samples
    // Read from the pipe but not yet a whole frame, which the converter takes only.
    unsigned char partial[8192];
    size_t partialBytes = 0;
    bool drained = false;            // the pipe has closed: the converter has all there is
    std::atomic<bool> over{false};   // drained and every sample mixed
    ~MusicPlay() {
        endChild(decoder);
        if (converter) SDL_FreeAudioStream(converter);
    }
};

std::unique_ptr<MusicPlay> music;

// Takes what the decoder has written, without waiting for more, until the
// converter holds `wanted` bytes; a decoder that is behind leaves a gap.
void takeDecodedSamples(MusicPlay& play, int wanted) {
    while (!play.drained && SDL_AudioStreamAvailable(play.converter) < wanted) {
        size_t got = 0;
        const ChildOutput read = readFromChild(play.decoder, reinterpret_cast<char*>(play.partial) + play.partialBytes,
                                               sizeof play.partial - play.partialBytes, 0, got);
        if (read == ChildOutput::NotYet) return;
        if (read != ChildOutput::Data) {
            SDL_AudioStreamFlush(play.converter);
            play.drained = true;
            return;
        }
        play.partialBytes += got;
        const size_t whole = play.partialBytes - play.partialBytes % play.frameBytes;
        SDL_AudioStreamPut(play.converter, play.partial, static_cast<int>(whole));
        play.partialBytes -= whole;
        std::memmove(play.partial, play.partial + whole, play.partialBytes);
    }
}

// The mixer's music hook, on the audio thread with the mixer locked: the
// stream holds silence, the channels are mixed over it afterwards.
void SDLCALL mixMusic(void* data, Uint8* stream, int length) {
    MusicPlay& play = *static_cast<MusicPlay*>(data);
    Uint8 samples[4096];
    while (length > 0) {
        const int wanted = std::min(length, static_cast<int>(sizeof samples));
        takeDecodedSamples(play, wanted);
        const int got = SDL_AudioStreamGet(play.converter, samples, wanted);
        if (got <= 0) break;
        SDL_MixAudioFormat(stream, samples, play.deviceFormat, static_cast<Uint32>(got), play.volume);
        stream += got;
        length -= got;
    }
    if (play.drained && SDL_AudioStreamAvailable(play.converter) == 0) play.over.store(true);
}

}  // namespace

bool startMusic(const std::string& bytes, const SoundHeader& header, int32_t volume, bool loop, int32_t index) {
    stopMusic();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
    auto play = std::make_unique<MusicPlay>();
    play->index = index;
    play->deviceFormat = format;
    play->volume = volume;
    play->frameBytes = static_cast<size_t>(header.channels) * 2;
    play->converter = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(header.channels), header.rate, format,
                                         static_cast<Uint8>(channels), rate);
    if (!play->converter) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Where the decoder must run in the program, one pass is what it can give.
    if (!startVorbisDecoder(play->decoder, data, bytes.size(), header, DecoderOptions{loop, true},
                            header.decodedBytes))
        return false;
    music = std::move(play);
    Mix_HookMusic(mixMusic, music.get());
    return true;
}

void stopMusic() {
    if (!music) return;
    // Once the hook is gone the audio thread no longer reads the play.
    Mix_HookMusic(nullptr, nullptr);
    music.reset();
}

int32_t playingMusic() { return music && !music->over.load() ? music->index : -1; }
