// app/mouse_buttons.h: what the mouse buttons do in the game, for the main loop
// and the scripted play alike: the selection's handling first, then the
// script's click functions, which so see the selection the click made. Each is
// called after the event's mouse position was stored (setMousePosition).
#pragma once

void pressLeftButton();
// A release that ends a click, not a drag, calls the left click function.
void releaseLeftButton();
void releaseRightButton();
