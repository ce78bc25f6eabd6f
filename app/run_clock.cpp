#include "app/run_clock.h"

static RunClock startedNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return {std::chrono::steady_clock::now(),
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()), 0, 0};
}

RunClock runClock = startedNow();
static bool clockHeld = false;

void resetRunClock() { runClock = startedNow(); }

void holdRunClock() { clockHeld = true; }

int32_t runMilliseconds() {
    if (clockHeld) return 0;
    const auto elapsed = std::chrono::steady_clock::now() - runClock.start;
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return static_cast<int32_t>(ms > INT32_MAX ? INT32_MAX : ms);
}

void startFrameClock() { runClock.lastFrameAt = runMilliseconds(); }

void timeFrame() {
    const int32_t now = runMilliseconds();
    runClock.frameMilliseconds = now - runClock.lastFrameAt;
    runClock.lastFrameAt = now;
}

void seedRandom(int32_t seed) { runClock.randomState = static_cast<uint32_t>(seed); }

// splitmix64: a whole 64-bit state, every seed a good start, and the same
// numbers from the same seed wherever it runs.
static uint64_t nextRandom() {
    uint64_t z = (runClock.randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t randomBelow(int32_t bound) {
    if (bound < 1) return 0;
    // The top 32 bits scaled to the bound: no division, and a bias of at
    // most bound / 2^32.
    return static_cast<int32_t>(((nextRandom() >> 32) * static_cast<uint64_t>(bound)) >> 32);
}
