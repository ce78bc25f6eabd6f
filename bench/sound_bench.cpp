// bench/sound_bench.cpp: the time that loadsound takes, on SDL's silent audio
// driver: a short sound, decoded whole as it loads, and two minutes of Ogg
// Vorbis, which loads as music and is decoded only while it plays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/reporting.h"
#include "sound/sound.h"
#include "sound_files.h"

namespace {

std::string writeSoundFile(const std::string& name, const std::string& bytes) {
    const std::string path = "/tmp/vok_sound_bench_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void loadSounds(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        if (addSound(path) < 0) state.SkipWithError("the sound did not load");
        state.PauseTiming();
        resetSounds();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    openAudioDevice();
    const std::string shortOgg = writeSoundFile("short.ogg", oggFile(Tone{22050, 1, 2.0}));
    const std::string music = writeSoundFile("music.ogg", oggFile(Tone{22050, 1, 120.0}));
    benchmark::RegisterBenchmark("Sound/loadsound:ogg-2s", [&](benchmark::State& state) { loadSounds(state, shortOgg); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Sound/loadsound:ogg-2min",
                                 [&](benchmark::State& state) { loadSounds(state, music); })
        ->Unit(benchmark::kMillisecond);
    BenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    closeAudioDevice();
    SDL_Quit();
    std::remove(shortOgg.c_str());
    std::remove(music.c_str());
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
