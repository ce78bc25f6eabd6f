// scene/unit_builtins.h: the script's built-ins for units.
#pragma once
#include <cstdint>

int32_t createunit();
int32_t moveunit();
int32_t getunitx();
int32_t getunity();
int32_t getlastcreatedunit();
