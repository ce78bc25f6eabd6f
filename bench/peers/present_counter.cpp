/* bench/peers/present_counter.cpp: a library preloaded into a game program
 * (LD_PRELOAD) that counts its frames from outside: every SDL_RenderPresent
 * or SDL_GL_SwapWindow the program calls is one frame. After
 * VOK_PEERS_WARMUP frames (10 by default) it starts the clock, after
 * VOK_PEERS_FRAMES more (100) it writes "ms_per_frame=X frames=N" to the file
 * VOK_PEERS_REPORT and ends the program; a program that quits SDL earlier
 * reports the frames it drew. It also reports a refresh rate so high that a
 * program pacing its frames to the display never waits, and turns the vsync
 * that a program asks for off (SDL_RENDER_VSYNC=0 does it for SDL's own
 * renderers): what is measured is the frame's work alone. */
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long frames;
long warmup;
struct timespec started;
bool reported;

long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atol(value) : fallback;
}

double seconds(const struct timespec* t) {
    return static_cast<double>(t->tv_sec) + static_cast<double>(t->tv_nsec) / 1e9;
}

void report() {
    const long measured = frames - warmup;
    if (reported || measured <= 0) return;
    reported = true;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("VOK_PEERS_REPORT");
    std::FILE* out = path ? std::fopen(path, "w") : stderr;
    if (!out) return;
    std::fprintf(out, "ms_per_frame=%.4f frames=%ld\n", (seconds(&now) - seconds(&started)) * 1000.0 / measured, measured);
    std::fclose(out);
}

// Programs that return from main report here.
__attribute__((destructor)) void reportAtExit() { report(); }

void countFrame() {
    if (frames == 0) warmup = setting("VOK_PEERS_WARMUP", 10);
    ++frames;
    if (frames == warmup) clock_gettime(CLOCK_MONOTONIC, &started);
    if (frames < warmup + setting("VOK_PEERS_FRAMES", 100)) return;
    report();
    _exit(0);
}

// The next definition of an SDL function, the library's own.
template <typename Function>
Function* real(Function&, const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto next = real(SDL_RenderPresent, "SDL_RenderPresent");
    next(renderer);
    countFrame();
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto next = real(SDL_GL_SwapWindow, "SDL_GL_SwapWindow");
    next(window);
    countFrame();
}

int SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode) {
    static auto next = real(SDL_GetCurrentDisplayMode, "SDL_GetCurrentDisplayMode");
    const int result = next(display, mode);
    if (result == 0) mode->refresh_rate = 100000;
    return result;
}

int SDL_GL_SetSwapInterval(int interval) {
    static auto next = real(SDL_GL_SetSwapInterval, "SDL_GL_SetSwapInterval");
    static_cast<void>(interval);
    return next(0);
}

// Programs that end without running the destructors of their libraries (vok
// ends through _Exit) still quit SDL.
void SDL_Quit() {
    static auto next = real(SDL_Quit, "SDL_Quit");
    report();
    next();
}

}  // extern "C"
