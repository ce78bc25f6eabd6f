// app/run_reset.h: one call that makes the program ready for a new run in the
// same window, as if the process had just started up.
#pragma once

// Brings the whole program back to just after start-up:
// - the interpreter: no script text, functions, globals, locals or frames, no
//   statement bound, no last error, and the program's built-ins installed;
// - the scene: no script picture, text, unit or selection, every texture,
//   surface and font of the old run released, the mouse at (0, 0), the one
//   built-in unit type, the default font and colour opened again and the
//   selection frame loaded again;
// - timers and keys: no timer or binding, every number and code back to 0;
// - sounds: none loaded, none playing, their memory released;
// - the app: the window's title back to the program's, full screen left,
//   shutdown possible again, the game's time from 0 and the random numbers
//   seeded from the clock.
// The window, the renderer, the audio device, the tick timers and the
// process-end handler stay.
// A script can then be loaded and its main() run as in a fresh process. False,
// as for start-up, when the default font does not open; all the rest is done
// then too.
bool resetRun();
// The same for the end of a level: all of the above but the app's part, so
// the window keeps its title and full screen, and the game's time and random
// numbers go on.
bool resetLevel();
