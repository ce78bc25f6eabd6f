// platform/platform.h: everything that differs between the systems Vok runs
// on, behind one interface: quit requests from outside, the standard files and
// waiting for input, opening and reading files, replacing a file durably,
// the user's data folder, work done apart in a child process, watching
// folders for changes, and the program's own path. Each
// system has one file here (posix.cpp, web.cpp); the build picks it. Nothing
// else in the project calls the system directly.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Quit requests from outside the program: SIGINT (Ctrl-C) and SIGTERM where
// there are signals, except one that the program was started to ignore.
// `onQuit` runs in a signal handler, so it must be safe there; a wait for
// input that the request interrupts ends.
void handleQuitSignals(void (*onQuit)());

// Started with standard input, output or error closed, a program would hand
// their numbers to the first files it opens: getche would read the font, and
// output would go into whatever file took descriptor 1. Each closed one becomes
// the null device, so input is at its end at once and output goes nowhere.
void openClosedStandardFiles();
// Whether the next getchar waits for input: nothing of standard input is left
// in stdio's buffer and its end has not been read. Where that cannot be told,
// false.
bool standardInputBufferEmpty();
// Waits up to `milliseconds` for standard input; true once input, its end or
// an error is there to read, or a signal came; false when the time ran out.
bool waitForStandardInput(int milliseconds);

// Standard output turned to `file` until restoreStandardOutput(the returned
// handle); -1 when it could not be turned.
int redirectStandardOutput(std::FILE* file);
void restoreStandardOutput(int saved);

// Standard input and output taken for a protocol spoken over them (the
// debugger's): their descriptors are handed out, standard input becomes the
// null device and standard output goes to standard error, so that nothing else
// the program reads or prints meets the protocol; and a write to a reader that
// has gone is an error of the write, not the end of the program. False when
// they cannot be taken.
bool takeStandardFiles(int& input, int& output);
// Gives them back as they were, and closes the descriptors handed out.
void giveBackStandardFiles(int input, int output);
// Waits up to `milliseconds` for input on a descriptor; true once it, its end
// or an error is there to read.
bool waitForInput(int fd, int milliseconds);
// Reads up to `size` bytes: the count read, 0 at the end, -1 on an error (an
// interrupted read is tried again).
long readSome(int fd, void* buffer, size_t size);
// Writes all `size` bytes; false when they could not all be written.
bool writeAll(int fd, const char* data, size_t size);
// The path made absolute, its links followed; "" when nothing is there.
std::string resolvedPath(const std::string& path);

// A file opened for reading, in binary. Opening never waits (a FIFO without
// a writer opens at once) and the file is not passed on to child processes.
struct PlatformFile {
    int fd = -1;
};
bool openFileForReading(const char* path, PlatformFile& file);
// Its size when it is a regular file; false for a FIFO, a device, a folder or
// when it cannot be told.
bool regularFileSize(const PlatformFile& file, uint64_t& size);
// Reads up to `size` bytes: the count read, 0 at the end, -1 on an error (an
// interrupted read is tried again).
long readFile(const PlatformFile& file, void* buffer, size_t size);
void closeFile(PlatformFile& file);
bool isFolder(const std::string& path);
bool pathExists(const std::string& path);

// The path of the running program's executable; "" when it cannot be told.
std::string executablePath();

// Runs a program found on the search path with these arguments (the first is
// its name) and waits for its end; what it writes to standard output goes to
// `output` when that is given. Its exit status; -1 when it did not run or end
// by itself.
int runProgram(const std::vector<std::string>& arguments, std::string* output);

void sleepUntil(std::chrono::steady_clock::time_point when);
// Where the program shares its thread with its host (a web page's tab), lets
// the host handle its events, draw and take input for a moment; elsewhere
// nothing. Long-running script code calls it every so often.
void letHostRun();

// Heap memory that the program frees is kept for its next allocations instead
// of being handed back to the system at once: the renderer takes and frees
// large buffers for every draw, and giving their pages back and faulting them
// in again cost more than the draws. Called once, first thing.
void keepFreedHeapMemory();

// Work done apart from the program, in a child process where there are
// processes, so that a fault in it (a decoder that loops or crashes on bad
// data) cannot take the program down. The work writes its result through
// writeToParent and returns its status, 0 for success. Where the work must run
// in the program itself, it runs at the start, and a write past `outputBound`
// bytes fails, so it cannot take memory without bound.
struct ChildWork {
    int (*run)(void* context, int output);
    void* context;
    size_t outputBound;
};
struct PlatformChild {
    long id = -1;        // the process; -1 when none
    int output = -1;     // where its result is read
    bool ended = false;  // waited for
    int status = 0;      // its status once ended; -1 when it did not end by itself
};
bool writeToParent(int output, const char* data, size_t size);
bool startChild(PlatformChild& child, const ChildWork& work);
enum class ChildOutput { Data, NotYet, End, Failed };
// Waits up to `milliseconds` for the child's result and reads what is there:
// Data with the count in `got`, NotYet when nothing came meanwhile, End when
// the result is complete.
ChildOutput readFromChild(PlatformChild& child, char* buffer, size_t size, int milliseconds, size_t& got);
// Waits for the child's end; whether its work succeeded.
bool childSucceeded(PlatformChild& child);
// Stops a child still running, waits for it and releases what it held.
void endChild(PlatformChild& child);

// Watching folders for changes to the files in them (not below them).
enum : uint32_t {
    WatchWritten = 1u << 0,      // a file written and closed
    WatchMovedIn = 1u << 1,      // renamed into the folder
    WatchMovedOut = 1u << 2,     // renamed away from it
    WatchDeleted = 1u << 3,      // removed from it
    WatchCreated = 1u << 4,      // made in it
    WatchIsFolder = 1u << 5,     // what changed is a folder
    WatchOverflow = 1u << 6,     // changes were lost: look at everything again
    WatchFolderGone = 1u << 7,   // the watched folder itself was removed
    WatchEnded = 1u << 8,        // the watch of that folder ended
    WatchWriting = 1u << 9,      // a file written and not yet closed: a save under way
};
struct WatchEvent {
    int folder;        // as addFolderWatch returned it
    uint32_t what;     // Watch* bits
    std::string name;  // of the file or folder in it; "" for the folder itself
};
// A watcher, or -1 where watching is not available.
int startFolderWatcher();
// Adds a folder (watching the same folder twice gives the same number); -1
// when it cannot be watched.
int addFolderWatch(int watcher, const std::string& path);
// Takes every pending change; false when there was none.
bool takeWatchEvents(int watcher, std::vector<WatchEvent>& events);
// Waits up to `milliseconds` for a change; whether one came.
bool waitForWatchEvents(int watcher, int milliseconds);
void stopFolderWatcher(int watcher);
// Right after startFolderWatcher or addFolderWatch failed: the shortage of the
// system that made it fail, in a few words that say what to raise; null when
// it failed otherwise (a folder that is not there, say).
const char* watchShortage();

// The folder where the user's programs keep their data, without a "/" at the
// end: $XDG_DATA_HOME, else ~/.local/share. Empty when neither is known.
std::string userDataFolder();

// Replaces the file at `path` with `bytes` so that a crash at any moment
// leaves either the old file or the new one whole, and the new one survives
// a loss of power once this returns: the bytes go to a new file in the same
// folder, are flushed to the disk, the new file is renamed over the old one,
// and the folder is flushed too. Two programs replacing one file take turns.
// On failure the old file stays as it was, and `failure` says why.
bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& failure);
