#include "app/frame_pacing.h"

#include <chrono>

#include "platform/platform.h"

using Clock = std::chrono::steady_clock;

// A pass at least this part of a period long is taken for one whose present
// waited: were it held back too, a display slightly faster than the rate it
// reports would lose frames to the pacing.
constexpr double waitedShare = 0.9;

static Clock::duration framePeriod = std::chrono::milliseconds(1000) / fallbackRefreshRate;
static Clock::time_point passBegan;

static int refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return fallbackRefreshRate;
    return mode.refresh_rate;
}

void startFramePacing(SDL_Window* window) {
    framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refreshRate(window)));
    passBegan = Clock::now();
}

void paceFrame() {
    const Clock::time_point presented = Clock::now();
    if (presented - passBegan < framePeriod * waitedShare) {
        passBegan += framePeriod;
        sleepUntil(passBegan);
    } else {
        passBegan = presented;
        letHostRun();
    }
}
