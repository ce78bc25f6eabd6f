// sound/vorbis_decoding.h: a Vorbis stream decoded whole in a child process
// (vorbis_child.h), its samples handed back as a WAVE file for the mixer to
// load as any other. A decoder that ends its child only refuses the file, and
// the samples kept are the ones that child gave, never a second decoding's.
#pragma once
#include <cstddef>
#include <string>

#include "sound/sound_formats.h"

// The stream's samples as a 16-bit PCM WAVE file in `wave`, decoded in a child
// that is given at most the time a sound within the memory bound takes and
// may give at most header.decodedBytes; false with SDL's error set when it
// fails, ends by a signal, takes longer or gives more. A stop request while it
// decodes ends the child and leaves through ScriptStopped.
bool decodeVorbisToWave(const unsigned char* bytes, size_t size, const SoundHeader& header, std::string& wave);
