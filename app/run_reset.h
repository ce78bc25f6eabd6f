// app/run_reset.h: one call that makes the program ready for a new run in the
// same window, as if the process had just started up.
#pragma once

// Brings the whole program back to just after start-up: the interpreter with
// no script and the program's built-ins installed; the scene with no script
// picture, text, unit or selection, the mouse at (0, 0), the built-in unit
// type, the default font and colour, and the selection frame loaded again;
// no timer, key binding, timer number or key code of the old run; the window's
// title back to the program's and full screen left. The window, the renderer
// and the tick timers stay. Then a script can be loaded and its main() run as
// in a fresh process. False, as for start-up, when the default font does not
// open; the rest is done then too.
bool resetRun();
