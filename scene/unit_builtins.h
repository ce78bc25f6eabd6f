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
