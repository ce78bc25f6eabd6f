// bench/frame_bench.cpp: the cost of a frame and of a tick. Frames are drawn
// with a real renderer on SDL's offscreen video driver, once with SDL's draw-call
// batching forced off and once forced on, each in a process of its own, since
// the renderer is made once per process. The scenes are built by the script
// bench/programs/scene.vok through the built-ins alone.
//
// Timer ticks need no window: they run in this process, before the others start.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/builtin_table.h"
#include "app/shell.h"
#include "bench/bench_programs.h"
#include "bench/reporting.h"
#include "interpreter/errors.h"
#include "interpreter/loader.h"
#include "interpreter/statements.h"
#include "scene/scene.h"
#include "scene/unit.h"
#include "timers/script_timers.h"

namespace {

struct Scene {
    const char* name;
    int32_t pictures, texts, units;
    int32_t unitSpeed = 0;  // pixels a second; 0: units that jump
    int32_t shapes = 0;
};

const Scene frameScenes[] = {
    {"empty", 0, 0, 0},       {"pictures:10", 10, 0, 0}, {"pictures:100", 100, 0, 0}, {"texts:10", 0, 10, 0},
    {"texts:100", 0, 100, 0}, {"units:100", 0, 0, 100},  {"units:1000", 0, 0, 1000},
};

// A busy scene of the extended built-ins: shapes, half of them rectangles and
// half lines, half clear, and units walking across the window.
const Scene walkingScene = {"shapes:1000/walking:500", 0, 0, 500, 60, 1000};
// The unit ticks in a frame of 60 a second, at most: 16.7 ms of 10 ms ticks.
constexpr int unitTicksPerFrame = 2;

bool loadSceneScript() {
    installBuiltinTable();
    return loadScriptText(readProgramFile("scene.vok"));
}

// Runs one function of the scene script; false after a script error.
bool runSceneFunction(const char* name) {
    try {
        callScriptFunction(name);
        return true;
    } catch (const ScriptError&) {
        return false;
    }
}

bool setScene(const Scene& scene) {
    setGlobal("wantpictures", scene.pictures);
    setGlobal("wanttexts", scene.texts);
    setGlobal("wantunits", scene.units);
    setGlobal("wantspeed", scene.unitSpeed);
    setGlobal("wantshapes", scene.shapes);
    return runSceneFunction("setscene");
}

// Sends every unit that has arrived across the window again.
void keepUnitsWalking() {
    for (auto& [id, unit] : scene.units)
        if (unit.order == 0) setTarget(unit, unit.bounds.x < 320 ? 620 : 0, unit.bounds.y < 240 ? 460 : 0);
}

// A frame of the walking scene: its unit ticks, then the drawing.
void drawWalkingFrames(benchmark::State& state) {
    if (!setScene(walkingScene)) {
        state.SkipWithError("the scene script failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        keepUnitsWalking();
        state.ResumeTiming();
        for (int tick = 0; tick < unitTicksPerFrame; ++tick) tickUnits();
        renderFrame();
    }
    state.SetItemsProcessed(state.iterations());
}

void drawFrames(benchmark::State& state, const Scene& scene) {
    if (!setScene(scene)) {
        state.SkipWithError("the scene script failed");
        return;
    }
    // On the offscreen driver renderFrame hands each frame to the driver, which
    // keeps a few in flight: over many frames the loop goes at the pace they
    // are drawn.
    for (auto _ : state) renderFrame();
    state.SetItemsProcessed(state.iterations());
}

// Every tick re-orders all units to a point 100 pixels away, so each one jumps;
// the orders are given while the clock is stopped.
void tickMovingUnits(benchmark::State& state, int32_t count) {
    if (!setScene({"", 0, 0, count})) {
        state.SkipWithError("the scene script failed");
        return;
    }
    int32_t step = 100;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& [id, unit] : scene.units) setTarget(unit, unit.bounds.x + step, unit.bounds.y);
        step = -step;
        state.ResumeTiming();
        tickUnits();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.units.size()));
}

// An idle timer counts on every tick; a firing one (interval 0) calls the
// script's empty tick() on every tick.
void tickTimers(benchmark::State& state, int32_t count, bool firing) {
    setGlobal("timers", count);
    setGlobal("interval", firing ? 0 : 2000000000);
    if (!runSceneFunction("settimers")) {
        state.SkipWithError("the scene script failed");
        return;
    }
    for (auto _ : state) {
        try {
            tickScriptTimers();
        } catch (const ScriptError&) {
            state.SkipWithError("a timer's function failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void registerTimerBenchmarks() {
    for (bool firing : {false, true})
        for (int32_t count : {1, 100, 1000})
            benchmark::RegisterBenchmark(
                ("Tick/timers:" + std::to_string(count) + (firing ? "/firing" : "/idle")).c_str(),
                [count, firing](benchmark::State& state) { tickTimers(state, count, firing); });
}

// One process with its own renderer; the exit status.
int runFrameBenchmarks(bool batching) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "4", 0);  // Mesa's software rasterizer: at most 4 cores
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, batching ? "1" : "0", SDL_HINT_OVERRIDE);
    if (chdir(VOK_GAME_DIR) != 0 || !initialize() || !loadSceneScript()) {
        std::fprintf(stderr, "frame benchmarks: no renderer or no scene in %s\n", VOK_GAME_DIR);
        return 1;
    }
    std::string suffix = batching ? "/batching:1" : "/batching:0";
    for (const Scene& scene : frameScenes)
        benchmark::RegisterBenchmark(("Frame/" + std::string(scene.name) + suffix).c_str(),
                                     [&scene](benchmark::State& state) { drawFrames(state, scene); })
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Frame/" + std::string(walkingScene.name) + suffix).c_str(), drawWalkingFrames)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    // Unit ticks touch no renderer; once is enough.
    if (!batching)
        benchmark::RegisterBenchmark("Tick/units:1000/moving",
                                     [](benchmark::State& state) { tickMovingUnits(state, 1000); })
            ->Unit(benchmark::kMicrosecond);
    BenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    shutdown();
    return reporter.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!loadSceneScript()) return 1;
    registerTimerBenchmarks();
    BenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    std::cout.flush();
    std::fflush(stdout);
    int status = reporter.failed ? 1 : 0;
    for (bool batching : {false, true}) {
        pid_t child = fork();
        if (child == 0) {
            int childStatus = runFrameBenchmarks(batching);
            std::cout.flush();
            std::fflush(stdout);
            std::_Exit(childStatus);
        }
        int childStatus = 1;
        if (child < 0 || waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0)
            status = 1;
    }
    benchmark::Shutdown();
    return status;
}
