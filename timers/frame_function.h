// timers/frame_function.h: the script function that runs once for every frame.
#pragma once
#include <string>

// The function every frame calls from now on; an empty name: none.
void setFrameFunction(const std::string& name);
// Calls it, if there is one, as a timer calls its own: a name that no script
// function has ends the game with "name() not found!".
void runFrameFunction();
