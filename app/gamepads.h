// app/gamepads.h: the game controllers plugged in, read through SDL's game
// controller API with its standard mapping, so that button 0 is the bottom
// face button (A) and axis 0 the left stick's x on every pad SDL knows.
//
// A pad takes the lowest free number when it is plugged in and keeps it until
// it is pulled out, so that the second player's pad stays the second when the
// first is pulled. The pads belong to the process, not to a run: a reload in
// the same window keeps them.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

struct GamepadState {
    std::map<int32_t, SDL_GameController*> pads;  // by pad number
};

extern GamepadState gamepads;

// Opens the pads plugged in at start-up, so that main() sees them before the
// event loop takes their events.
void openPluggedPads();
// The event loop's handlers: a pad plugged in (by SDL's device index; one
// open already changes nothing) and pulled out (by its joystick instance).
void onPadAdded(int deviceIndex);
void onPadRemoved(SDL_JoystickID instance);
// Closes every pad; shutdown calls it.
void closePads();

int32_t padCount();
// Whether the button (SDL_GameControllerButton) of the pad is down; false for
// a number that names no pad or no button.
bool padButtonDown(int32_t pad, int32_t button);
// The axis (SDL_GameControllerAxis), -32768..32767, the triggers 0..32767;
// 0 for a number that names no pad or no axis.
int32_t padAxis(int32_t pad, int32_t axis);
