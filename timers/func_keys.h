// timers/func_keys.h: script functions bound to keys of the keyboard.
#pragma once

void scanHeldKeys();
