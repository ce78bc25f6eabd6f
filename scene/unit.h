// scene/unit.h: unit types, units and their move orders.
#pragma once

void setupUnitTypes();
void drawUnits();
void tickUnits();
