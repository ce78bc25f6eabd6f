// The platform on Linux and other POSIX systems.
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/platform.h"

struct PosixPlatformState {
    pthread_t mainThread;      // the thread that handleQuitSignals ran on
    void (*onQuit)() = nullptr;
};
static PosixPlatformState posix;

// Any thread may take a signal sent to the process. Only the main thread runs
// script code and waits for the console, so the signal is passed on to it: a
// wait that it interrupts ends, since the handler does not restart it.
static void onQuitSignal(int signal) {
    const int savedErrno = errno;
    posix.onQuit();
    if (!pthread_equal(pthread_self(), posix.mainThread)) pthread_kill(posix.mainThread, signal);
    errno = savedErrno;
}

void handleQuitSignals(void (*onQuit)()) {
    posix.mainThread = pthread_self();
    posix.onQuit = onQuit;
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void openClosedStandardFiles() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

bool standardInputBufferEmpty() {
#ifdef __GLIBC__
    return stdin->_IO_read_ptr >= stdin->_IO_read_end && !std::feof(stdin);
#else
    return false;
#endif
}

bool waitForStandardInput(int milliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, milliseconds) != 0;
}

int redirectStandardOutput(std::FILE* file) {
    const int saved = dup(STDOUT_FILENO);
    if (saved >= 0) dup2(fileno(file), STDOUT_FILENO);
    return saved;
}

void restoreStandardOutput(int saved) {
    if (saved < 0) return;
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

bool takeStandardFiles(int& input, int& output) {
    std::fflush(stdout);
    input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const bool taken = input >= 0 && output >= 0 && nothing >= 0 && dup2(nothing, STDIN_FILENO) >= 0 &&
                       dup2(STDERR_FILENO, STDOUT_FILENO) >= 0;
    if (nothing >= 0) close(nothing);
    signal(SIGPIPE, SIG_IGN);
    return taken;
}

void giveBackStandardFiles(int input, int output) {
    std::fflush(stdout);
    for (const auto& [handed, standard] : {std::pair{input, STDIN_FILENO}, std::pair{output, STDOUT_FILENO}}) {
        if (handed < 0) continue;
        dup2(handed, standard);
        close(handed);
    }
}

bool waitForInput(int fd, int milliseconds) {
    pollfd input{fd, POLLIN, 0};
    return poll(&input, 1, milliseconds) != 0;
}

bool writeAll(int fd, const char* data, size_t size) { return writeToParent(fd, data, size); }

std::string resolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? "" : resolved.string();
}

void keepFreedHeapMemory() {
#ifdef M_TOP_PAD
    // The top of the heap grows by 64 MiB at a time and shrinks only when
    // 256 MiB are free there; blocks of up to 32 MiB come from the heap, not
    // from maps of their own that each free would unmap.
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : executable.string();
}

void sleepUntil(std::chrono::steady_clock::time_point when) { std::this_thread::sleep_until(when); }

void letHostRun() {}

bool writeToParent(int output, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(output, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool startChild(PlatformChild& child, const ChildWork& work) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        _exit(work.run(work.context, pipeEnds[1]));
    }
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return false;
    }
    child = PlatformChild{pid, pipeEnds[0]};
    return true;
}

ChildOutput readFromChild(PlatformChild& child, char* buffer, size_t size, int milliseconds, size_t& got) {
    pollfd ready{child.output, POLLIN, 0};
    const int polled = poll(&ready, 1, milliseconds);
    if (polled < 0 && errno != EINTR) return ChildOutput::Failed;
    if (polled <= 0) return ChildOutput::NotYet;
    const ssize_t count = read(child.output, buffer, size);
    if (count < 0 && errno == EINTR) return ChildOutput::NotYet;
    if (count <= 0) return ChildOutput::End;
    got = static_cast<size_t>(count);
    return ChildOutput::Data;
}

static void waitForChild(PlatformChild& child) {
    int status = 0;
    while (waitpid(static_cast<pid_t>(child.id), &status, 0) < 0 && errno == EINTR) {
    }
    child.ended = true;
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool childSucceeded(PlatformChild& child) {
    if (!child.ended) waitForChild(child);
    return child.status == 0;
}

void endChild(PlatformChild& child) {
    if (child.id < 0) return;
    if (!child.ended) {
        kill(static_cast<pid_t>(child.id), SIGKILL);
        waitForChild(child);
    }
    close(child.output);
    child = PlatformChild{};
}

int runProgram(const std::vector<std::string>& arguments, std::string* output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (output) dup2(pipeEnds[1], STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t got; pid > 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        if (output) output->append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    if (pid < 0) return -1;
    PlatformChild child{pid, -1};
    waitForChild(child);
    return child.status;
}

// A save is complete when its writer closes the file or renames it into place;
// a removed or renamed-away file changes the folder too. A write before the
// close tells that a save is under way.
constexpr uint32_t watchMask =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_DELETE_SELF | IN_MODIFY | IN_ONLYDIR;

static uint32_t watchBits(uint32_t mask) {
    uint32_t what = 0;
    if (mask & IN_CLOSE_WRITE) what |= WatchWritten;
    if (mask & IN_MOVED_TO) what |= WatchMovedIn;
    if (mask & IN_MOVED_FROM) what |= WatchMovedOut;
    if (mask & IN_DELETE) what |= WatchDeleted;
    if (mask & IN_CREATE) what |= WatchCreated;
    if (mask & IN_ISDIR) what |= WatchIsFolder;
    if (mask & IN_Q_OVERFLOW) what |= WatchOverflow;
    if (mask & IN_DELETE_SELF) what |= WatchFolderGone;
    if (mask & IN_IGNORED) what |= WatchEnded;
    if (mask & IN_MODIFY) what |= WatchWriting;
    return what;
}

int startFolderWatcher() { return inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }

int addFolderWatch(int watcher, const std::string& path) { return inotify_add_watch(watcher, path.c_str(), watchMask); }

bool takeWatchEvents(int watcher, std::vector<WatchEvent>& events) {
    events.clear();
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t length = read(watcher, buffer, sizeof buffer);
        if (length <= 0) return !events.empty();
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            events.push_back({event->wd, watchBits(event->mask), event->len ? event->name : ""});
        }
    }
}

bool waitForWatchEvents(int watcher, int milliseconds) {
    pollfd more{watcher, POLLIN, 0};
    return poll(&more, 1, milliseconds) > 0;
}

void stopFolderWatcher(int watcher) {
    if (watcher >= 0) close(watcher);
}

const char* watchShortage() {
    if (errno == EMFILE) return "inotify's instances are used up (fs.inotify.max_user_instances)";
    if (errno == ENOSPC) return "inotify's watches are used up (fs.inotify.max_user_watches)";
    return nullptr;
}

std::string userDataFolder() {
    // A relative XDG_DATA_HOME is no folder at all, as the XDG rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return "";
}

namespace {

// A descriptor that is closed with the scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

bool failWith(std::string& failure, int error) {
    failure = std::strerror(error);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The new file, written and flushed to the disk; it is closed here too, as a
// file system may report a failed write only at the close.
bool writeNewFile(const std::string& path, std::string_view bytes, std::string& failure) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(failure, errno);
    const bool written = writeAll(fd, bytes) && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 && written) return failWith(failure, errno);
    return written || failWith(failure, error);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool replaceFileDurably(const std::string& path, std::string_view bytes, std::string& failure) {
    failure.clear();
    // The lock lets one writer at a time use the one name of the new file,
    // so that a crash leaves at most that one file behind, for the next
    // replacement to write over.
    const Descriptor lock{open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
    if (lock.fd < 0) return failWith(failure, errno);
    while (flock(lock.fd, LOCK_EX) != 0)
        if (errno != EINTR) return failWith(failure, errno);
    const std::string newFile = path + ".new";
    if (!writeNewFile(newFile, bytes, failure) || rename(newFile.c_str(), path.c_str()) != 0) {
        if (failure.empty()) failure = std::strerror(errno);
        unlink(newFile.c_str());
        return false;
    }
    const Descriptor folder{open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0 || fsync(folder.fd) != 0) return failWith(failure, errno);
    return true;
}
