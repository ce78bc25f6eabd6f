// tests/e2e/sound_files.h: small sound files that the tests make themselves,
// and the reading back of what SDL's disk audio driver wrote.
#pragma once
#include <string>

// A sine tone of 440 Hz.
struct Tone {
    int rate = 22050;
    int channels = 1;
    double seconds = 0.5;
    double amplitude = 0.5;  // of full scale
    double soundingSeconds = 1e9;  // silence after these first seconds
};

// The tone as a 16-bit PCM WAVE file.
std::string waveFile(const Tone& tone);
// The tone as an Ogg Vorbis file. `damagedFrom` > 0: the audio pages after
// that many bytes of the file have bytes of their packets changed, their
// checksums put right, so that only a decoder finds the damage.
std::string oggFile(const Tone& tone, size_t damagedFrom = 0);

// The largest sample in raw signed 16-bit audio, as a fraction of full scale;
// 0 for silence.
double peakLevel(const std::string& samples);
