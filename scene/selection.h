// scene/selection.h: the player's unit selection with the mouse.
#pragma once

void onMouseMotion();
void onLeftPress();
void onLeftRelease();
void onRightRelease();
