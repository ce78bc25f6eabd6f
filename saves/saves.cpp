#include "saves/saves.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "interpreter/console.h"
#include "interpreter/file_read.h"
#include "platform/platform.h"
#include "saves/save_file.h"
#include "saves/save_location.h"

namespace fs = std::filesystem;

SaveState saves;

// Far above the size of any save file, so that a wrong file is never read whole.
static constexpr size_t largestSaveFile = 64 * 1024;
// Damaged files kept beside the saves, before the oldest name is used again.
static constexpr int keptDamagedFiles = 100;

void resetSaves() { saves = SaveState{}; }

bool isSaveSlot(int32_t slot) { return slot >= 0 && slot < savedNumberSlots; }

// The first free name of "numbers.sav.bad", "numbers.sav.2.bad", ...
static std::string nameForDamaged(const std::string& path) {
    std::error_code error;
    for (int copy = 1; copy < keptDamagedFiles; ++copy) {
        const std::string name = path + (copy == 1 ? "" : "." + std::to_string(copy)) + ".bad";
        if (!fs::exists(fs::symlink_status(name, error))) return name;
    }
    return path + ".bad";
}

// A file the slots cannot come from is kept for whoever wants to look at it,
// and the game starts with every slot at 0, as with no file.
static void keepAside(const char* what) {
    const std::string kept = nameForDamaged(saves.path);
    std::error_code error;
    fs::rename(saves.path, kept, error);
    consoleWrite("\nSaved numbers ");
    consoleWrite(what);
    consoleWrite(": ");
    consoleWrite(saves.path);
    if (error) {
        consoleWrite(", left in place (");
        consoleWrite(error.message());
        consoleWrite("); every slot starts at 0");
        return;
    }
    consoleWrite(", kept as ");
    consoleWrite(kept);
    consoleWrite("; every slot starts at 0");
    saves.fileHoldsSlots = true;
}

static void readSaveFile() {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(saves.path, error))) {
        // Not there reads as every slot 0; only a file that cannot be told
        // from a missing one keeps the first save from writing over it.
        saves.fileHoldsSlots = !error;
        return;
    }
    std::string bytes;
    if (readWholeFile(saves.path.c_str(), largestSaveFile, bytes) != FileRead::Read)
        return keepAside("unreadable");
    int32_t slots[savedNumberSlots];
    const SaveFileContent content = decodeSaveFile(bytes, slots);
    if (content == SaveFileContent::Newer) return keepAside("from a newer Vok");
    if (content == SaveFileContent::Damaged) return keepAside("damaged");
    std::copy(std::begin(slots), std::end(slots), saves.slots);
    saves.fileHoldsSlots = true;
}

static void openSaves() {
    if (saves.opened) return;
    saves.opened = true;
    std::error_code error;
    const fs::path game = fs::current_path(error);
    if (!error) saves.path = saveFileOf(game.string());
    if (!saves.path.empty()) readSaveFile();
}

int32_t savedNumber(int32_t slot) {
    openSaves();
    return saves.slots[slot];
}

// Writes the slots; why it failed otherwise.
static std::string writeSlots() {
    if (!saves.folderMade) {
        std::error_code error;
        fs::create_directories(fs::path(saves.path).parent_path(), error);
        if (error) return error.message();
        saves.folderMade = true;
    }
    std::string failure;
    if (!replaceFileDurably(saves.path, encodeSaveFile(saves.slots), failure)) return failure;
    return "";
}

// One line for the first save that fails after one that did not.
static void reportFailure(const std::string& failure) {
    if (saves.failureReported) return;
    saves.failureReported = true;
    if (saves.path.empty())
        return consoleWrite("\nCant save numbers: no data folder (XDG_DATA_HOME or HOME) to keep them in");
    consoleWrite("\nCant save numbers: ");
    consoleWrite(saves.path);
    consoleWrite(".   ");
    consoleWrite(failure);
}

bool saveNumber(int32_t slot, int32_t value) {
    openSaves();
    if (saves.fileHoldsSlots && saves.slots[slot] == value) return true;
    saves.slots[slot] = value;
    const std::string failure = saves.path.empty() ? "no data folder" : writeSlots();
    saves.fileHoldsSlots = failure.empty();
    if (saves.fileHoldsSlots) {
        saves.failureReported = false;
        return true;
    }
    reportFailure(failure);
    return false;
}
