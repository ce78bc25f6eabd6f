#include "app/dev_watch.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/dev_game_files.h"
#include "common/level.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

// A save is complete when its writer closes the file or renames it into place;
// a removed or renamed-away file changes the level too.
constexpr uint32_t fileEvents = WatchWritten | WatchMovedIn | WatchMovedOut | WatchDeleted;
// How long the files must stay quiet after a change, and how long a burst of
// changes is waited out at most.
constexpr int quietMilliseconds = 25;
constexpr int longestBurstMilliseconds = 200;

static void watchFolder(GameWatch& watch, const std::string& relative) {
    const std::string path = watch.gameFolder + "/" + relative;
    const int descriptor = addFolderWatch(watch.fd, path);
    if (descriptor >= 0) watch.folders[descriptor] = relative;
    else if (const char* shortage = watchShortage(); shortage && watch.trouble.empty())
        watch.trouble = shortage + (relative == "." ? std::string(", so saves are not seen")
                                                    : ", so saves in " + relative + " are not seen");
}

// The top folder, the folders on the way to the level folder and the selection
// frame's, and every folder under the level folder. Adding a watch twice gives
// the same descriptor, so this is also how folders made later join.
static void watchGameFolders(GameWatch& watch) {
    watchFolder(watch, ".");
    watchFolder(watch, "levels");
    watchFolder(watch, fs::path(gameSelectionFrame).parent_path().string());
    watchFolder(watch, watch.levelFolder);
    std::error_code error;
    const fs::path level = fs::path(watch.gameFolder) / watch.levelFolder;
    for (fs::recursive_directory_iterator it(level, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) watchFolder(watch, fs::relative(it->path(), watch.gameFolder, error).string());
}

// Files that editors write beside the one being saved and that are no part of
// the level: hidden files (swap files among them), backups ending in "~",
// "#autosave#" files, and the file vim writes to test that a folder is writable.
static bool isEditorScratch(const std::string& name) {
    auto endsWith = [&name](const char* end) {
        const size_t n = std::strlen(end);
        return name.size() >= n && name.compare(name.size() - n, n, end) == 0;
    };
    return name.empty() || name[0] == '.' || name[0] == '#' || endsWith("~") || endsWith(".swp") ||
           endsWith(".swx") || name == "4913";
}

static bool isUnderLevelFolder(const std::string& level, const std::string& folder) {
    return folder == level || folder.compare(0, level.size() + 1, level + "/") == 0;
}

// Whether the event changes the level; a folder that appears also needs watching.
static bool changesLevel(const GameWatch& watch, const std::string& folder, const WatchEvent& event,
                         bool& foldersChanged) {
    const std::string& name = event.name;
    const bool isFolder = event.what & WatchIsFolder;
    if (event.what & (WatchOverflow | WatchFolderGone)) {
        foldersChanged = true;
        return true;
    }
    if (isUnderLevelFolder(watch.levelFolder, folder)) {
        if (isFolder) foldersChanged = true;
        return isFolder || ((event.what & fileEvents) && !isEditorScratch(name));
    }
    const fs::path where = fs::path(folder) / name;
    const fs::path frame = gameSelectionFrame;
    const bool onTheWay = where == "./levels" || where == watch.levelFolder || where == "./" + frame.parent_path().string();
    if (isFolder && onTheWay) {
        foldersChanged = true;
        return true;
    }
    if (isFolder || !(event.what & fileEvents)) return false;
    return where == frame || where == fs::path(".") / gameFont;
}

// Takes every pending event; whether one of them changed the level.
static bool readPendingEvents(GameWatch& watch, bool& foldersChanged) {
    bool changed = false;
    std::vector<WatchEvent> events;
    if (!takeWatchEvents(watch.fd, events)) return false;
    for (const WatchEvent& event : events) {
        if (event.what & WatchEnded) {
            watch.folders.erase(event.folder);
            continue;
        }
        auto folder = watch.folders.find(event.folder);
        const std::string relative = folder == watch.folders.end() ? "" : folder->second;
        if (changesLevel(watch, relative, event, foldersChanged)) changed = true;
    }
    return changed;
}

bool startWatching(GameWatch& watch, const std::string& gameFolder) {
    watch.fd = startFolderWatcher();
    if (watch.fd < 0) {
        const char* shortage = watchShortage();
        watch.trouble = std::string(shortage ? shortage : "files cannot be watched here") + ", so saves are not seen";
        return false;
    }
    watch.gameFolder = gameFolder;
    watch.levelFolder = currentLevel.folder.substr(0, currentLevel.folder.size() - 1);
    watchGameFolders(watch);
    return true;
}

bool levelFilesChanged(GameWatch& watch) {
    if (watch.fd < 0) return false;
    bool foldersChanged = false;
    if (!readPendingEvents(watch, foldersChanged)) return false;
    for (int waited = 0; waited < longestBurstMilliseconds; waited += quietMilliseconds) {
        if (!waitForWatchEvents(watch.fd, quietMilliseconds)) break;
        readPendingEvents(watch, foldersChanged);
    }
    if (foldersChanged) watchGameFolders(watch);
    return true;
}

bool levelFilesChangeWithin(GameWatch& watch, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!levelFilesChanged(watch)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (watch.fd < 0 || left.count() <= 0 || !waitForWatchEvents(watch.fd, int(left.count()))) return false;
    }
    return true;
}

std::string newWatchTrouble(GameWatch& watch) {
    if (watch.troubleTold) return "";
    watch.troubleTold = !watch.trouble.empty();
    return watch.trouble;
}

void stopWatching(GameWatch& watch) {
    stopFolderWatcher(watch.fd);
    watch.fd = -1;
    watch.folders.clear();
}
