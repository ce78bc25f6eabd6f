// sound/vorbis_child.h: the system's Vorbis decoder run apart from the
// program (platform.h's child work), its samples (16-bit, little-endian,
// interleaved) written to the program as they come.
//
// The decoder ends the process that runs it on some damaged streams (it
// divides by zero in the middle of a stream whose headers it took for good),
// and no look at the headers finds them all. A decoder that ends its child
// only ends the samples of that file.
#pragma once
#include <cstddef>

#include "platform/platform.h"
#include "sound/sound_formats.h"

struct DecoderOptions {
    // Starts again from the first sample at the end of the stream, until the
    // child is ended.
    bool loop = false;
    // A pass over the stream that gives more than header.decodedBytes ends
    // the work with status 1; a whole decoding bounds what it reads instead.
    bool boundEachPass = false;
};

// Starts the decoder over the stream in `bytes`, as they are now, with at most
// `outputBound` bytes of samples where it must run in the program. Status 1:
// the decoder does not take the stream as the headers were read, or the pass
// bound was passed. False with SDL's error set when no decoder starts.
bool startVorbisDecoder(PlatformChild& child, const unsigned char* bytes, size_t size, const SoundHeader& header,
                        DecoderOptions options, size_t outputBound);
