// app/shell.h: start-up, the frame render and shutdown of one run.
#pragma once

bool initialize();
void renderFrame();
// Releases everything in order; runs at most once per run.
void shutdown();
// The whole run: start-up, the script's main(), the event loop, shutdown.
// Returns the exit status.
int runGame();
