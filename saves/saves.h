// saves/saves.h: the numbers a game saves, which outlive its runs and its
// levels: 256 slots per game, kept in one file in the user's data folder
// (save_location.h), never in the game folder. The file is read at the first
// use in a run and written whole, durably, by every save that changes it.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t savedNumberSlots = 256;

struct SaveState {
    bool opened = false;       // the file has been read in this run
    std::string path;          // the save file; empty when the user has no data folder
    bool folderMade = false;   // the file's folder exists
    int32_t slots[savedNumberSlots] = {};
    bool fileHoldsSlots = false;   // the file holds `slots` as they are: an unchanged value needs no write
    bool failureReported = false;  // a failed save was reported, and none has succeeded since
};

extern SaveState saves;

// As before the first use in a run: the next use reads the file again.
void resetSaves();
bool isSaveSlot(int32_t slot);
// The number in a slot (isSaveSlot), 0 for one never saved.
int32_t savedNumber(int32_t slot);
// Keeps the number in the slot and writes the file. When it cannot be written,
// one message says why (until a save succeeds again), the number is kept for
// this run only, and the result is false.
bool saveNumber(int32_t slot, int32_t value);
