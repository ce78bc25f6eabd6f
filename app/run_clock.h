// app/run_clock.h: the clock of a run and the random numbers the script draws:
// the time the run started and the state of the sequence, which is seeded from
// that time unless the script seeds it itself.
#pragma once
#include <chrono>
#include <cstdint>

struct RunClock {
    std::chrono::steady_clock::time_point start;
    uint64_t randomState;          // the generator's state; a seed sets it whole
    int32_t lastFrameAt = 0;       // runMilliseconds() at the frame before
    int32_t frameMilliseconds = 0; // between the last two frames
};

// Started with the process; start-up and resetRun start it again.
extern RunClock runClock;

// The run starts now, with a sequence seeded from the clock.
void resetRunClock();
// Milliseconds since the run started, cut to the range of a script integer.
int32_t runMilliseconds();
// For the tools that compare two builds' runs of a script: from now on the
// clock reads 0, whatever time the runs take.
void holdRunClock();
// The loop's first frame is timed from now.
void startFrameClock();
// A frame: its time is the milliseconds since the one before.
void timeFrame();
// The same seed gives the same numbers after it, on every machine.
void seedRandom(int32_t seed);
// A number in 0..bound-1, or 0 for a bound below 1.
int32_t randomBelow(int32_t bound);
