// common/config.h: the fixed configuration of a run, which every layer may read.
#pragma once

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr char windowTitle[] = "Vok";
// Between two steps of the units' movement.
constexpr unsigned unitTickInterval = 10;  // ms
