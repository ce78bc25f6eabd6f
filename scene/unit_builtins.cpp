#include "scene/unit_builtins.h"

int32_t createunit() { return 0; }
int32_t moveunit() { return 0; }
int32_t getunitx() { return 0; }
int32_t getunity() { return 0; }
int32_t getlastcreatedunit() { return 0; }
