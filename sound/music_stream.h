// sound/music_stream.h: long Vorbis streams played on the mixer's music
// channel while they decode, so that neither their loading nor their playing
// holds more than a few buffers of their samples.
//
// The decoder runs apart from the program (vorbis_child.h), in a child process
// that writes into a pipe and waits while the pipe is full; the mixer's music
// hook, on the audio thread, takes what has come without waiting, converts it to the device's
// format and mixes it in at the music's volume. A stream that the decoder
// cannot finish ends there, as the music of a damaged file.
#pragma once
#include <cstdint>
#include <string>

#include "sound/sound_formats.h"

// Plays the stream of `bytes` on the music channel at volume 0..128, once or
// over and over, in place of any music that plays; `index` names it for
// playingMusic. The mixer must be open. False when no decoder starts.
bool startMusic(const std::string& bytes, const SoundHeader& header, int32_t volume, bool loop, int32_t index);
// Stops the music, if any, and ends its decoder.
void stopMusic();
// The index of the music that plays now, or -1: music that has played to its
// end plays no more.
int32_t playingMusic();
