// saves/save_location.h: where a game's saves live. A game is the folder it
// is played in; its saves go to <data>/vok/<name>/numbers.sav, where <data>
// is the user's data folder ($XDG_DATA_HOME, else ~/.local/share) and <name>
// is the game folder's own name followed by a hash of its whole path
// ("meadow-3f2a9c0e12b4d5a6"), so that two games never share saves, also two
// copies of one game, and a glance tells whose saves a folder holds.
#pragma once
#include <string>

// The save file of a game played in `gameFolder`, an absolute path; empty
// when the user has no data folder.
std::string saveFileOf(const std::string& gameFolder);
