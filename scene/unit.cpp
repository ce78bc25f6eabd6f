#include "scene/unit.h"

void setupUnitTypes() {}
void drawUnits() {}
void tickUnits() {}
