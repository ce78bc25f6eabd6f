// scene/selection.h: the player's unit selection with the mouse. A left drag to
// the right and down spans the selection frame and selects the units wholly
// inside it; any other left release selects the unit under the mouse; a right
// release sends the selection to the mouse position.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "scene/unit.h"

// Inclusive on all four edges; the sums wrap in 32 bits.
bool pointInRect(int32_t px, int32_t py, const SDL_Rect& r);
// Both corners (a.x, a.y) and (a.x + a.w, a.y + a.h) lie in the closed rectangle b.
bool rectInsideRect(const SDL_Rect& a, const SDL_Rect& b);

// Whether the unit is one of the selection.
bool isSelected(const Unit& unit);
// Whether a left release at the mouse position, called before onLeftRelease,
// ends a click rather than a drag: the button was pressed in the window and
// the mouse is within clickSlop pixels of the press on either axis.
constexpr int32_t clickSlop = 4;
bool leftReleaseIsClick();

// The main loop's handlers, called after it stored the event's mouse position
// (setMousePosition).
void onMouseMotion();
void onLeftPress();
void onLeftRelease();
void onRightRelease();
