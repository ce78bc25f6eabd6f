// scene/text_builtins.h: the script's built-ins for the font and the game texts.
// Those that change something act before they read the closing ")"; the two
// getters read it first. An id that names no text files a default one there.
#pragma once
#include <cstdint>

int32_t changeallfont();       // (path token, size)
int32_t changeallcolorfont();  // (r, g, b): the low byte of each
int32_t createtext();          // (string token, x, y, w, h): the new text's id
int32_t deletetext();          // (id)
int32_t hidetext();            // (id, flag): hidden while flag is non-zero
int32_t getlastgametext();     // (): the id allocated last
int32_t movegametext();        // (id, x, y)
int32_t getgametextx();        // (id)
int32_t getgametexty();        // (id)
int32_t setgametextwh();       // (id, w, h)

// Extended: an id that names no text changes nothing and files nothing.
int32_t changetext();        // (id, string token): the text's new string
int32_t changetextnumber();  // (id, n): the decimal digits of n, a "-" first when negative
int32_t settextcolor();      // (id, r, g, b): its own colour, the low byte of each
int32_t fittext();           // (id): its rectangle the rendered string's size, until setgametextwh
