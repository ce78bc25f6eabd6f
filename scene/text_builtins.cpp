#include "scene/text_builtins.h"

int32_t changeallfont() { return 0; }
int32_t changeallcolorfont() { return 0; }
int32_t createtext() { return 0; }
int32_t deletetext() { return 0; }
int32_t hidetext() { return 0; }
int32_t getlastgametext() { return 0; }
int32_t movegametext() { return 0; }
int32_t getgametextx() { return 0; }
int32_t getgametexty() { return 0; }
int32_t setgametextwh() { return 0; }
