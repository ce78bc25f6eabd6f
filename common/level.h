// common/level.h: which level of the game runs. Everything a level is made of
// (its script, its pictures and sounds, the unit picture img/peon.bmp) is read
// from its folder, levels/level<n>/ in the game folder; a game starts at
// level 1, and a level change moves to another folder.
#pragma once
#include <cstdint>
#include <string>

inline std::string levelFolderOf(int32_t number) { return "levels/level" + std::to_string(number) + "/"; }

struct LevelState {
    int32_t number = 1;
    std::string folder = levelFolderOf(1);  // ends in "/"
};

// The process's one level: the shell changes it, the scene and the sounds read it.
inline LevelState currentLevel;

// The level script's path as the messages name it, with the "/" doubled.
inline std::string levelScriptPath(int32_t number) { return levelFolderOf(number) + "/script.txt"; }
