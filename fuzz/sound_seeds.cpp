// fuzz/sound_seeds.cpp: writes the sound fuzzer's seeds into the folder named
// on the command line: short tones as WAVE and as Ogg Vorbis, mono and
// stereo, each behind the fuzzer's first byte (odd: the checksums put right).
#include <fstream>
#include <string>

#include "sound_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    const Tone mono{8000, 1, 0.05, 0.5}, stereo{44100, 2, 0.05, 0.5};
    const struct { const char* name; std::string bytes; } seeds[] = {
        {"mono.wav", waveFile(mono)}, {"stereo.wav", waveFile(stereo)},
        {"mono.ogg", oggFile(mono)},  {"stereo.ogg", oggFile(stereo)},
    };
    for (const auto& seed : seeds) std::ofstream(folder + "/" + seed.name, std::ios::binary) << '\1' << seed.bytes;
    return 0;
}
