// app/dev_watch.h: notices when a file that the level is made of changes on
// disk: anything under the level folder, the selection frame, the font.
// Built on inotify, so asking costs one system call when nothing changed, and
// an editor that saves by writing a new file and renaming it over the old one
// is seen like one that writes in place.
#pragma once
#include <map>
#include <string>

struct GameWatch {
    int fd = -1;                             // the folder watcher (platform.h); -1 when none
    std::string gameFolder;                  // as given to startWatching
    std::map<int, std::string> folders;      // watch descriptor -> folder, relative to gameFolder
};

// Watches the game folder at that path; false when watching is not available.
bool startWatching(GameWatch& watch, const std::string& gameFolder);
// Whether a file of the level changed since the last call. Reads what is
// pending; once something changed, it waits until the files have been quiet
// for a moment (an editor's save is a burst of changes), so that one save
// gives one answer. Folders made meanwhile are watched from then on.
bool levelFilesChanged(GameWatch& watch);
void stopWatching(GameWatch& watch);
