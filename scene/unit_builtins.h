// scene/unit_builtins.h: the script's built-ins for units. createunit and
// moveunit act before they read the closing ")"; the getters read it first.
// An id that names no unit files a default one there.
#pragma once
#include <cstdint>

int32_t createunit();          // (type index, x, y): the new unit's id
int32_t moveunit();            // (id, x, y)
int32_t getunitx();            // (id)
int32_t getunity();            // (id)
int32_t getlastcreatedunit();  // (): the id created last

// Extended: an id that names no unit files nothing, changes nothing, reads 0.
int32_t deleteunit();        // (id)
int32_t getselectedcount();  // (): the units selected now
int32_t isunitselected();    // (id): 1 for a selected unit
int32_t isunitmoving();      // (id): 1 while the unit has a move order
int32_t setunitspeed();      // (id, pixels a second): walks to its targets; 0 jumps
int32_t setarrivefunc();     // (function): called as a unit's order ends; "" for none
int32_t getarrivedunit();    // (): the unit whose arrival called it last, -1 before any
int32_t setformation();      // (flag): units sent together spread out in a square
int32_t setunitimage();      // (id, file name token): its own picture, at the picture's size
