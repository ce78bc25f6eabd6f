// app/dev_game_files.h: the files of a game folder as vok-dev makes and
// watches them, and where the build or the installation keeps a runnable set.
#pragma once
#include <string>

constexpr char gameScriptFile[] = "levels/level1/script.txt";
constexpr char gameLevelFolder[] = "levels/level1";
constexpr char gameUnitPicture[] = "levels/level1/img/peon.bmp";
constexpr char gameSelectionFrame[] = "SysPics/select.bmp";
constexpr char gameFont[] = "arial.ttf";

// The folder that holds a unit picture, a selection frame and a font laid out
// as in a game folder: the build's game/ when this program runs from the build,
// the installed demo when it runs installed. Found from the program's own path,
// so it does not matter where it is started; empty when neither is complete.
std::string findGameResources();
