// bench/attached_session.h: a debug session attached to the interpreter as
// vok-dev debug attaches it, without a client or a window, for counting what
// an attached debugger costs a running script.
#pragma once
#include <string>

// The text to load before a benchmark program: a function that never runs,
// with a statement on its second line for a breakpoint that is never reached.
extern const char neverCalledFunction[];

// Attaches a session to the loaded script; with `breakpoint`, one stands in
// neverCalledFunction, so that every statement is looked at. Its replies go
// to /dev/null.
void attachBenchSession(bool breakpoint);
