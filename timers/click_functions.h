// timers/click_functions.h: the script functions that a click of the mouse
// calls, one for the left button and one for the right.
#pragma once
#include <string>

enum class MouseButton { Left, Right };

// The function the button's click calls from now on; an empty name: none.
void setClickFunction(MouseButton button, const std::string& name);
// Calls the button's function, if it has one, as a timer calls its own: a name
// that no script function has ends the game with "name() not found!".
void runClickFunction(MouseButton button);
