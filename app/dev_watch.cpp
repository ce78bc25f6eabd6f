#include "app/dev_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/dev_game_files.h"

namespace fs = std::filesystem;

// A save is complete when its writer closes the file or renames it into place;
// a removed or renamed-away file changes the level too.
constexpr uint32_t fileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
constexpr uint32_t folderEvents = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
constexpr uint32_t watchMask = fileEvents | folderEvents | IN_DELETE_SELF | IN_ONLYDIR;
// How long the files must stay quiet after a change, and how long a burst of
// changes is waited out at most.
constexpr int quietMilliseconds = 25;
constexpr int longestBurstMilliseconds = 200;

static void watchFolder(GameWatch& watch, const std::string& relative) {
    const std::string path = watch.gameFolder + "/" + relative;
    const int descriptor = inotify_add_watch(watch.fd, path.c_str(), watchMask);
    if (descriptor >= 0) watch.folders[descriptor] = relative;
}

// The top folder, the folders on the way to the level folder and the selection
// frame's, and every folder under the level folder. Adding a watch twice gives
// the same descriptor, so this is also how folders made later join.
static void watchGameFolders(GameWatch& watch) {
    watchFolder(watch, ".");
    watchFolder(watch, "levels");
    watchFolder(watch, fs::path(gameSelectionFrame).parent_path().string());
    watchFolder(watch, gameLevelFolder);
    std::error_code error;
    const fs::path level = fs::path(watch.gameFolder) / gameLevelFolder;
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

static bool isUnderLevelFolder(const std::string& folder) {
    const std::string level = gameLevelFolder;
    return folder == level || folder.compare(0, level.size() + 1, level + "/") == 0;
}

// Whether the event changes the level; a folder that appears also needs watching.
static bool changesLevel(const std::string& folder, const inotify_event& event, bool& foldersChanged) {
    const std::string name = event.len ? event.name : "";
    const bool isFolder = event.mask & IN_ISDIR;
    if (event.mask & (IN_Q_OVERFLOW | IN_DELETE_SELF)) {
        foldersChanged = true;
        return true;
    }
    if (isUnderLevelFolder(folder)) {
        if (isFolder) foldersChanged = true;
        return isFolder || ((event.mask & fileEvents) && !isEditorScratch(name));
    }
    const fs::path where = fs::path(folder) / name;
    const fs::path frame = gameSelectionFrame;
    const bool onTheWay = where == "./levels" || where == "levels/level1" || where == "./" + frame.parent_path().string();
    if (isFolder && onTheWay) {
        foldersChanged = true;
        return true;
    }
    if (isFolder || !(event.mask & fileEvents)) return false;
    return where == frame || where == fs::path(".") / gameFont;
}

// Takes every pending event; whether one of them changed the level.
static bool readPendingEvents(GameWatch& watch, bool& foldersChanged) {
    bool changed = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t length = read(watch.fd, buffer, sizeof buffer);
        if (length <= 0) return changed;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
                watch.folders.erase(event->wd);
                continue;
            }
            auto folder = watch.folders.find(event->wd);
            const std::string relative = folder == watch.folders.end() ? "" : folder->second;
            if (changesLevel(relative, *event, foldersChanged)) changed = true;
        }
    }
}

bool startWatching(GameWatch& watch, const std::string& gameFolder) {
    watch.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0) return false;
    watch.gameFolder = gameFolder;
    watchGameFolders(watch);
    return true;
}

bool levelFilesChanged(GameWatch& watch) {
    if (watch.fd < 0) return false;
    bool foldersChanged = false;
    if (!readPendingEvents(watch, foldersChanged)) return false;
    for (int waited = 0; waited < longestBurstMilliseconds; waited += quietMilliseconds) {
        pollfd more{watch.fd, POLLIN, 0};
        if (poll(&more, 1, quietMilliseconds) <= 0) break;
        readPendingEvents(watch, foldersChanged);
    }
    if (foldersChanged) watchGameFolders(watch);
    return true;
}

void stopWatching(GameWatch& watch) {
    if (watch.fd >= 0) close(watch.fd);
    watch.fd = -1;
    watch.folders.clear();
}
