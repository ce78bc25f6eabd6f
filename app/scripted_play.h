// app/scripted_play.h: a fixed stand-in for the clock and the player after a
// script's main(), for runs without a window and an event loop (the fuzzer,
// the differential runner), so that timers, keys and the mouse selection run.
#pragma once

// Timers fire and units step `ticks` times, the frame function runs once,
// then every key is held for one scan, a drag, a click and a right release go
// over the window (the click functions run for the click and the release),
// and timers and units run `ticks` times again.
void playScriptedTurn(int ticks);
