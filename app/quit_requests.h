// app/quit_requests.h: the quit requests that reach the game outside its loop.
// SIGINT (Ctrl-C) and SIGTERM, and the window's close while script code runs,
// end the game wherever they come: the interpreter is asked to stop, so that
// running script code and a wait for the console leave at once, and the loop
// ends after its pass; the shell turns the stop into a quit.
#pragma once

// Installs the handlers of SIGINT and SIGTERM, except for a signal that the
// program was started to ignore. Before SDL starts: SDL is told to install
// none of its own, which would only post a quit event for the loop to read.
void catchQuitSignals();
// From here on script code that runs for long looks for a quit event (the
// window closed) every so often. Needs SDL's video and events.
void watchForWindowClose();
// That look, for a program that installs a checkpoint of its own: at most
// every so often it takes SDL's pending events and asks the interpreter to
// stop when a quit event is among them. Whether it looked this time: a program
// that looks for other events too does so then, on the events just taken.
bool lookForWindowClose();
