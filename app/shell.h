// app/shell.h: start-up, the frame render and shutdown of one run, and the run
// itself. The shell is the recovery point of every script run it, a timer or a
// key starts: a script error that escapes one ends the whole run.
#pragma once
#include <SDL.h>

bool initialize();
// The scene, bottom to top, on a cleared window; not yet presented.
void drawScene();
// drawScene, then presented.
void renderFrame();
// Releases everything in order, the tick timers first, then the scene, then
// the sounds and the audio device; runs at most once per run.
void shutdown();
// The whole run: start-up, the script's main(), the event loop, shutdown.
// Returns the exit status: 0 after a quit, 1 after a failed start-up, a failed
// script load or a script error.
int runGame();
