#include "app/shell.h"

bool initialize() { return true; }
void renderFrame() {}
void shutdown() {}
int runGame() { return 0; }
