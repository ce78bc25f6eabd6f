// app/dev_watch.h: notices when a file that the level is made of changes on
// disk: anything under the folder of the level that runs, the selection
// frame, the font.
// Built on inotify, so asking costs one system call when nothing changed, and
// an editor that saves by writing a new file and renaming it over the old one
// is seen like one that writes in place.
#pragma once
#include <map>
#include <string>

struct GameWatch {
    int fd = -1;                             // the folder watcher (platform.h); -1 when none
    std::string gameFolder;                  // as given to startWatching
    std::string levelFolder;                 // relative to gameFolder, without a "/" at the end
    std::map<int, std::string> folders;      // watch descriptor -> folder, relative to gameFolder
    std::string trouble;                     // why some or all saves go unseen; empty while none do
    bool troubleTold = false;                // newWatchTrouble has given it
};

// Watches the game folder at that path, for the level that runs now; false
// when watching is not available. A level change starts the watch again.
bool startWatching(GameWatch& watch, const std::string& gameFolder);
// Why saves go unseen (inotify's instances or watches used up, say), once:
// empty when all is watched or the reason was given before.
std::string newWatchTrouble(GameWatch& watch);
// Whether a file of the level changed since the last call. Reads what is
// pending; once something changed, it waits until the files have been quiet
// for a moment (an editor's save is a burst of changes), so that one save
// gives one answer. Folders made meanwhile are watched from then on.
bool levelFilesChanged(GameWatch& watch);
// The same, waiting up to that long for a change to come.
bool levelFilesChangeWithin(GameWatch& watch, int milliseconds);
void stopWatching(GameWatch& watch);
