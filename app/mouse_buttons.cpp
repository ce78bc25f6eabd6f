/*
 * Passes button events to the selection first, then to the script's click functions.
 */
#include "app/mouse_buttons.h"

#include "scene/selection.h"
#include "timers/click_functions.h"

void pressLeftButton() { onLeftPress(); }

void releaseLeftButton() {
    // Asked before onLeftRelease, so the answer reflects the state before the release is handled.
    const bool click = leftReleaseIsClick();
    onLeftRelease();
    if (click) runClickFunction(MouseButton::Left);
}

void releaseRightButton() {
    onRightRelease();
    runClickFunction(MouseButton::Right);
}
