// scene/text_builtins.h: the script's built-ins for fonts and game texts.
#pragma once
#include <cstdint>

int32_t changeallfont();
int32_t changeallcolorfont();
int32_t createtext();
int32_t deletetext();
int32_t hidetext();
int32_t getlastgametext();
int32_t movegametext();
int32_t getgametextx();
int32_t getgametexty();
int32_t setgametextwh();
