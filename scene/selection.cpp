#include "scene/selection.h"

void onMouseMotion() {}
void onLeftPress() {}
void onLeftRelease() {}
void onRightRelease() {}
