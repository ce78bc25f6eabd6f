// The platform on Windows, built with mingw-w64: the C runtime's descriptors
// for files, the console's control handler for quit requests, and the Win32
// calls where the C runtime has no equivalent (waiting on a pipe or the
// console, watching folders, the program's own path).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "platform/platform.h"

static std::wstring widePath(const std::string& path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

static std::string utf8Path(const wchar_t* path, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, path, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path, length, &narrow[0], size, nullptr, nullptr);
    return narrow;
}

struct WindowsPlatformState {
    void (*onQuit)() = nullptr;
};
static WindowsPlatformState windows;

// The console runs the handler on a thread of its own. Closing the console
// (or logging off) ends the process once the handler returns, so those wait a
// little for the main thread to shut down first.
static BOOL WINAPI onConsoleControl(DWORD event) {
    if (!windows.onQuit) return FALSE;
    windows.onQuit();
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(2000);
    return TRUE;
}

void handleQuitSignals(void (*onQuit)()) {
    windows.onQuit = onQuit;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

static bool isConsole(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR;
}

// Output passes its bytes as they are, as on Linux: no line end becomes CR LF.
// Input from a pipe or a file does too (text mode would also end it at a byte
// 26); typed at the console, Enter stays one line end, as in a terminal.
void openClosedStandardFiles() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) != -1) continue;
        const int opened = _open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
        if (opened >= 0 && opened != fd) {
            _dup2(opened, fd);
            _close(opened);
        }
    }
    if (!isConsole(0)) _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
}

bool standardInputBufferEmpty() { return stdin->_cnt <= 0 && !std::feof(stdin); }

// Some pipes cannot be looked into (wine's pipes from the host, for one). Their
// bytes are then passed on by a thread of their own through a pipe of the
// system's, which takes the place of the descriptor and can be. The source is
// kept on a descriptor of its own, as taking its place closes it.
static void relayThroughPeekablePipe(int fd) {
    const int kept = _dup(fd);
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (kept < 0 || !CreatePipe(&readEnd, &writeEnd, nullptr, 65536)) return;
    const HANDLE source = reinterpret_cast<HANDLE>(_get_osfhandle(kept));
    const int relayed = _open_osfhandle(reinterpret_cast<intptr_t>(readEnd), _O_RDONLY | _O_BINARY);
    if (relayed < 0 || _dup2(relayed, fd) != 0) {
        CloseHandle(writeEnd);
        if (relayed >= 0) _close(relayed); else CloseHandle(readEnd);
        _close(kept);
        return;
    }
    _close(relayed);
    if (fd == 0) SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(0)));
    std::thread([source, writeEnd] {
        char buffer[4096];
        DWORD got = 0, written = 0;
        while (ReadFile(source, buffer, sizeof buffer, &got, nullptr) && got > 0)
            if (!WriteFile(writeEnd, buffer, got, &written, nullptr)) break;
        CloseHandle(writeEnd);
    }).detach();
}

// A pipe is looked at until it holds bytes or ends; the console is waited on
// until a key comes (other console events are taken off so that they do not
// end the wait again); a file or the null device is always ready.
bool waitForInput(int fd, int milliseconds) {
    HANDLE input = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    const DWORD type = GetFileType(input);
    if (type == FILE_TYPE_PIPE) {
        DWORD available = 0;
        if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) && GetLastError() == ERROR_NOT_SUPPORTED) {
            relayThroughPeekablePipe(fd);
            input = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
        }
        const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
        for (;;) {
            if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) || available > 0) return true;
            if (GetTickCount64() >= until) return false;
            Sleep(1);
        }
    }
    if (type != FILE_TYPE_CHAR) return true;
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= until) return false;
        if (WaitForSingleObject(input, static_cast<DWORD>(until - now)) != WAIT_OBJECT_0) return false;
        INPUT_RECORD record;
        DWORD count = 0;
        if (!PeekConsoleInputW(input, &record, 1, &count) || count == 0) return true;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return true;
        ReadConsoleInputW(input, &record, 1, &count);
    }
}

bool waitForStandardInput(int milliseconds) { return waitForInput(0, milliseconds); }

bool takeStandardFiles(int& input, int& output) {
    std::fflush(stdout);
    input = _dup(0);
    output = _dup(1);
    const int nothing = _open("NUL", _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    const bool taken = input >= 0 && output >= 0 && nothing >= 0 && _dup2(nothing, 0) == 0 && _dup2(2, 1) == 0;
    if (nothing >= 0) _close(nothing);
    return taken;
}

void giveBackStandardFiles(int input, int output) {
    std::fflush(stdout);
    for (const auto& [handed, standard] : {std::pair{input, 0}, std::pair{output, 1}}) {
        if (handed < 0) continue;
        _dup2(handed, standard);
        _close(handed);
    }
}

long readSome(int fd, void* buffer, size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const int written = _write(fd, data, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string resolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(std::filesystem::u8path(path), error);
    return error ? "" : resolved.u8string();
}

int redirectStandardOutput(std::FILE* file) {
    const int saved = _dup(1);
    if (saved >= 0) _dup2(_fileno(file), 1);
    return saved;
}

void restoreStandardOutput(int saved) {
    if (saved < 0) return;
    _dup2(saved, 1);
    _close(saved);
}

// Opened through the system rather than the C runtime so that a folder opens
// too, as on Linux, and is then told apart by its size.
bool openFileForReading(const char* path, PlatformFile& file) {
    file.fd = -1;
    const HANDLE handle =
        CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    file.fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (file.fd < 0) CloseHandle(handle);
    return file.fd >= 0;
}

bool regularFileSize(const PlatformFile& file, uint64_t& size) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.fd));
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    size = (static_cast<uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return true;
}

long readFile(const PlatformFile& file, void* buffer, size_t size) { return readSome(file.fd, buffer, size); }

void closeFile(PlatformFile& file) {
    if (file.fd >= 0) _close(file.fd);
    file.fd = -1;
}

static DWORD pathAttributes(const std::string& path) { return GetFileAttributesW(widePath(path).c_str()); }

bool isFolder(const std::string& path) {
    const DWORD attributes = pathAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool pathExists(const std::string& path) { return pathAttributes(path) != INVALID_FILE_ATTRIBUTES; }

std::string executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) return utf8Path(path.c_str(), static_cast<int>(length));
        if (path.size() >= 32768) return std::string();
        path.resize(path.size() * 2);
    }
}

// The system's timer ticks every 15.6 ms unless a program asks for 1 ms, which
// a frame paced at 60 Hz needs.
void sleepUntil(std::chrono::steady_clock::time_point when) {
    static const bool fineTimer = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)fineTimer;
    std::this_thread::sleep_until(when);
}

void letHostRun() {}

// The system's heap keeps what is freed for the next allocations already.
void keepFreedHeapMemory() {}

// An argument as the C runtime's parsing of a command line takes it back.
static std::wstring quotedArgument(const std::string& argument) {
    const std::wstring wide = widePath(argument);
    if (!wide.empty() && wide.find_first_of(L" \t\"") == std::wstring::npos) return wide;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

int runProgram(const std::vector<std::string>& arguments, std::string* output) {
    std::wstring commandLine;
    for (const std::string& argument : arguments) commandLine += (commandLine.empty() ? L"" : L" ") + quotedArgument(argument);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (output && !CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return -1;
    if (readEnd) SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    std::fflush(stdout);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    if (writeEnd) CloseHandle(writeEnd);
    if (!started) {
        if (readEnd) CloseHandle(readEnd);
        return -1;
    }
    if (output) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output->append(buffer, got);
        CloseHandle(readEnd);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(status);
}

// Work apart runs on a thread of its own, writing into a pipe that the program
// reads with the same waits and bounds as a child process's output. Windows
// has no fork, and a new process would have to be handed the work's state.
struct WorkThread {
    std::thread thread;
    std::atomic<bool> finished{false};
    int status = 0;
};
static std::map<long, std::unique_ptr<WorkThread>> workThreads;
static long nextWorkThread = 1;

bool writeToParent(int output, const char* data, size_t size) { return writeAll(output, data, size); }

bool startChild(PlatformChild& child, const ChildWork& work) {
    int pipeEnds[2];
    if (_pipe(pipeEnds, 65536, _O_BINARY | _O_NOINHERIT) != 0) return false;
    auto worker = std::make_unique<WorkThread>();
    WorkThread* running = worker.get();
    const int input = pipeEnds[1];
    running->thread = std::thread([running, work, input] {
        running->status = work.run(work.context, input);
        _close(input);
        running->finished = true;
    });
    const long id = nextWorkThread++;
    workThreads[id] = std::move(worker);
    child = PlatformChild{id, pipeEnds[0]};
    return true;
}

ChildOutput readFromChild(PlatformChild& child, char* buffer, size_t size, int milliseconds, size_t& got) {
    const HANDLE pipe = reinterpret_cast<HANDLE>(_get_osfhandle(child.output));
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return ChildOutput::End;
        if (available > 0) break;
        if (GetTickCount64() >= until) return ChildOutput::NotYet;
        Sleep(1);
    }
    const int count = _read(child.output, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
    if (count <= 0) return ChildOutput::End;
    got = static_cast<size_t>(count);
    return ChildOutput::Data;
}

static void waitForChild(PlatformChild& child) {
    auto worker = workThreads.find(child.id);
    if (worker != workThreads.end()) {
        worker->second->thread.join();
        child.status = worker->second->status;
        workThreads.erase(worker);
    }
    child.ended = true;
}

bool childSucceeded(PlatformChild& child) {
    if (!child.ended) waitForChild(child);
    return child.status == 0;
}

// A thread cannot be stopped safely from outside: closing its pipe makes its
// next write fail, which ends the work, and a thread that does not end is left
// to the process's end.
void endChild(PlatformChild& child) {
    if (child.id < 0) return;
    _close(child.output);
    if (!child.ended) {
        auto worker = workThreads.find(child.id);
        if (worker != workThreads.end()) {
            worker->second->thread.detach();
            worker->second.release();
            workThreads.erase(worker);
        }
    }
    child = PlatformChild{};
}

// One folder's watch: its handle, read with an overlapped ReadDirectoryChangesW
// that is issued again after each completion.
struct FolderWatch {
    HANDLE folder = INVALID_HANDLE_VALUE;
    HANDLE changed = nullptr;  // the overlapped read's event
    OVERLAPPED overlapped{};
    alignas(DWORD) char buffer[16 * 1024];
    std::string path;
    bool reading = false;
};
struct Watcher {
    std::map<int, std::unique_ptr<FolderWatch>> folders;  // by the number addFolderWatch gave
    std::map<std::wstring, int> numbers;                   // by the folder's full path
    int nextNumber = 1;
};
static std::map<int, Watcher> watchers;
static int nextWatcher = 1;

constexpr DWORD watchFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                              FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

static bool issueRead(FolderWatch& watch) {
    ResetEvent(watch.changed);
    watch.overlapped = OVERLAPPED{};
    watch.overlapped.hEvent = watch.changed;
    watch.reading = ReadDirectoryChangesW(watch.folder, watch.buffer, sizeof watch.buffer, FALSE, watchFilter,
                                          nullptr, &watch.overlapped, nullptr) != 0;
    return watch.reading;
}

// Closes a folder's watch; false when its read did not end after the cancel,
// so that the system may still write into its buffer, which must then be kept.
static bool closeFolderWatch(FolderWatch& watch) {
    bool ended = true;
    if (watch.folder != INVALID_HANDLE_VALUE) {
        if (watch.reading) {
            CancelIoEx(watch.folder, &watch.overlapped);
            ended = WaitForSingleObject(watch.changed, 1000) == WAIT_OBJECT_0;
        }
        CloseHandle(watch.folder);
    }
    if (watch.changed && ended) CloseHandle(watch.changed);
    watch.folder = INVALID_HANDLE_VALUE;
    return ended;
}

static void releaseFolderWatch(std::unique_ptr<FolderWatch>& watch) {
    if (!closeFolderWatch(*watch)) watch.release();
}

int startFolderWatcher() {
    const int number = nextWatcher++;
    watchers[number];
    return number;
}

int addFolderWatch(int watcher, const std::string& path) {
    auto found = watchers.find(watcher);
    if (found == watchers.end()) return -1;
    Watcher& watching = found->second;
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(widePath(path).c_str(), 32768, full, nullptr);
    if (length == 0 || length >= 32768) return -1;
    const std::wstring key(full, length);
    auto known = watching.numbers.find(key);
    if (known != watching.numbers.end()) return known->second;
    auto watch = std::make_unique<FolderWatch>();
    watch->folder = CreateFileW(full, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    watch->changed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watch->path = path;
    if (watch->folder == INVALID_HANDLE_VALUE || !watch->changed || !issueRead(*watch)) {
        releaseFolderWatch(watch);
        return -1;
    }
    const int number = watching.nextNumber++;
    watching.numbers[key] = number;
    watching.folders[number] = std::move(watch);
    return number;
}

static uint32_t actionBits(DWORD action) {
    switch (action) {
    case FILE_ACTION_ADDED: return WatchCreated | WatchWritten;
    case FILE_ACTION_REMOVED: return WatchDeleted;
    case FILE_ACTION_MODIFIED: return WatchWritten;
    case FILE_ACTION_RENAMED_OLD_NAME: return WatchMovedOut;
    case FILE_ACTION_RENAMED_NEW_NAME: return WatchMovedIn;
    default: return 0;
    }
}

// The changes of one folder's completed read, and the read issued again; a
// read that fails means the folder is gone.
static void takeFolderEvents(int number, FolderWatch& watch, std::vector<WatchEvent>& events) {
    DWORD length = 0;
    if (!GetOverlappedResult(watch.folder, &watch.overlapped, &length, FALSE)) {
        watch.reading = false;
        events.push_back({number, WatchFolderGone | WatchEnded, ""});
        return;
    }
    watch.reading = false;
    if (length == 0) events.push_back({number, WatchOverflow, ""});
    for (DWORD at = 0; length > 0;) {
        const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(watch.buffer + at);
        const std::string name =
            utf8Path(change->FileName, static_cast<int>(change->FileNameLength / sizeof(wchar_t)));
        uint32_t what = actionBits(change->Action);
        if (what && isFolder(watch.path + "/" + name)) what = (what & ~WatchWritten) | WatchIsFolder;
        if (what) events.push_back({number, what, name});
        if (change->NextEntryOffset == 0) break;
        at += change->NextEntryOffset;
    }
    if (!issueRead(watch)) events.push_back({number, WatchFolderGone | WatchEnded, ""});
}

bool takeWatchEvents(int watcher, std::vector<WatchEvent>& events) {
    events.clear();
    auto found = watchers.find(watcher);
    if (found == watchers.end()) return false;
    Watcher& watching = found->second;
    for (auto it = watching.folders.begin(); it != watching.folders.end();) {
        FolderWatch& watch = *it->second;
        if (watch.reading && WaitForSingleObject(watch.changed, 0) == WAIT_OBJECT_0)
            takeFolderEvents(it->first, watch, events);
        if (!watch.reading) {
            releaseFolderWatch(it->second);
            for (auto key = watching.numbers.begin(); key != watching.numbers.end(); ++key)
                if (key->second == it->first) {
                    watching.numbers.erase(key);
                    break;
                }
            it = watching.folders.erase(it);
        } else {
            ++it;
        }
    }
    return !events.empty();
}

bool waitForWatchEvents(int watcher, int milliseconds) {
    auto found = watchers.find(watcher);
    if (found == watchers.end()) return false;
    std::vector<HANDLE> events;
    for (auto& [number, watch] : found->second.folders)
        if (watch->reading && events.size() < MAXIMUM_WAIT_OBJECTS) events.push_back(watch->changed);
    if (events.empty()) return false;
    const DWORD waited = WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE,
                                                static_cast<DWORD>(milliseconds));
    return waited < WAIT_OBJECT_0 + events.size();
}

void stopFolderWatcher(int watcher) {
    auto found = watchers.find(watcher);
    if (found == watchers.end()) return;
    for (auto& [number, watch] : found->second.folders) releaseFolderWatch(watch);
    watchers.erase(found);
}

const char* watchShortage() {
    const DWORD error = GetLastError();
    if (error == ERROR_TOO_MANY_OPEN_FILES) return "the system's handles are used up";
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_NO_SYSTEM_RESOURCES || error == ERROR_NOT_ENOUGH_QUOTA)
        return "the system's resources for watching folders are used up";
    return nullptr;
}

// Windows keeps a user's program data in the local application data folder.
std::string userDataFolder() {
    const wchar_t* data = _wgetenv(L"LOCALAPPDATA");
    if (!data || !*data) data = _wgetenv(L"APPDATA");
    return data && *data ? utf8Path(data, -1).c_str() : std::string();
}

static bool failWithLastError(std::string& failure) {
    const DWORD error = GetLastError();
    char text[256] = "";
    if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                        sizeof text, nullptr))
        std::snprintf(text, sizeof text, "system error %lu", static_cast<unsigned long>(error));
    failure = text;
    while (!failure.empty() && (failure.back() == '\n' || failure.back() == '\r' || failure.back() == '.'))
        failure.pop_back();
    return false;
}

// The same steps as on Linux: a lock for one writer at a time, the bytes
// written to a new file and flushed to the disk, then moved over the old file
// with the move itself written through.
bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& failure) {
    failure.clear();
    const HANDLE lock = CreateFileW(widePath(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock == INVALID_HANDLE_VALUE) return failWithLastError(failure);
    OVERLAPPED whole{};
    if (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        failWithLastError(failure);
        CloseHandle(lock);
        return false;
    }
    const std::wstring fresh = widePath(path + ".new");
    bool done = false;
    const HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failWithLastError(failure);
    } else {
        bool written = true;
        for (std::string_view rest = bytes; written && !rest.empty();) {
            DWORD count = 0;
            const DWORD chunk = static_cast<DWORD>(rest.size() > (1u << 30) ? (1u << 30) : rest.size());
            written = WriteFile(file, rest.data(), chunk, &count, nullptr) && count > 0;
            rest.remove_prefix(count);
        }
        written = written && FlushFileBuffers(file);
        if (!written) failWithLastError(failure);
        if (!CloseHandle(file) && written) written = failWithLastError(failure);
        done = written && (MoveFileExW(fresh.c_str(), widePath(path).c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
                           failWithLastError(failure));
    }
    UnlockFileEx(lock, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(lock);
    return done;
}
