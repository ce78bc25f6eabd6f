#include "harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// POSIX leaves it to the program to declare this variable.
extern char** environ;

constexpr char xvfbScreen[] = "1024x768x24";
// Bounds the helpers, Xvfb and xdotool. Waits for vok itself take their timeout from the caller.
constexpr double toolTimeout = 10.0;
constexpr double pollStep = 0.005;

// The casts make the channels print as numbers; a stream would write an 8-bit value as a
// character.
std::ostream& operator<<(std::ostream& out, const Rgb& color) {
    return out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ")";
}

::testing::AssertionResult isColor(Rgb actual, Rgb expected, int tolerance) {
    // The bound is inclusive: with a tolerance of 40, an expected 120 accepts 80 to 160.
    auto near = [tolerance](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual << " is not " << expected << " (tolerance "
                                         << tolerance << ")";
}

// All samples come from one frame, and a mismatch does not stop the ones after it.
void expectColors(const Screenshot& frame, std::initializer_list<ColorSample> samples) {
    for (ColorSample s : samples) EXPECT_TRUE(isColor(frame.pixel(s.x, s.y), s.color)) << s.x << ", " << s.y;
}

// The steady clock does not jump when the system time is set, so deadlines made from it hold.
static double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// ---- processes ---------------------------------------------------------------

// The test's environment with DISPLAY replaced (removed when `display` is
// empty) and no Wayland display, so that SDL takes the X server given; and
// with the user's data folder replaced when `dataFolder` names one, so that
// no run saves anything in the user's.
static std::vector<std::string> environmentOfRun(const std::string& display, const std::string& dataFolder) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0 && std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) != 0 &&
            (dataFolder.empty() || std::strncmp(*entry, "XDG_DATA_HOME=", 14) != 0))
            entries.emplace_back(*entry);
    if (!display.empty()) entries.push_back("DISPLAY=" + display);
    if (!dataFolder.empty()) entries.push_back("XDG_DATA_HOME=" + dataFolder);
    return entries;
}

// The result points into `strings`, which must neither change nor go away while it is in use. The
// null pointer at the end is what the exec functions stop at.
static std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

constexpr int closedFd = -2;  // a ChildIo descriptor that the child has closed

struct ChildIo {
    int stdinFd = -1;  // -1: /dev/null; closedFd: none
    int stdoutFd = -1;
    int stderrFd = -1;
    int keepOpenFd = -1;  // inherited by the child as it is
    // The most bytes a file that the child writes may hold; a write past it
    // fails as on a full disk (its signal ignored). 0: no limit.
    uint64_t fileSizeLimit = 0;
};

// Starts a program found on PATH (or by path); the child never returns here.
static pid_t spawn(std::vector<std::string> args, const ChildIo& io, const std::string& display,
                   const std::string& workingFolder = "", const std::string& dataFolder = "") {
    std::vector<std::string> environment = environmentOfRun(display, dataFolder);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(environment);
    pid_t pid = fork();
    if (pid != 0) return pid;
    int devNull = open("/dev/null", O_RDWR);
    if (io.stdinFd == closedFd)
        close(0);
    else
        dup2(io.stdinFd >= 0 ? io.stdinFd : devNull, 0);
    dup2(io.stdoutFd >= 0 ? io.stdoutFd : devNull, 1);
    dup2(io.stderrFd >= 0 ? io.stderrFd : devNull, 2);
    if (io.keepOpenFd >= 0) fcntl(io.keepOpenFd, F_SETFD, 0);
    if (io.fileSizeLimit) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{io.fileSizeLimit, io.fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
    environ = envp.data();
    execvp(argv[0], argv.data());
    _exit(127);
}

// Follows the shell's convention for signals: a child killed by SIGKILL (9) gives 137, one ended
// by SIGTERM (15) gives 143.
static int decodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Waits up to `timeout` for the child; its status, or -1 if it is still running.
static int waitChild(pid_t pid, double timeout) {
    // The child is looked at before the deadline is, so even a timeout of 0 checks once. A status
    // other than -1 means that the child has been reaped and its pid must not be waited for or
    // signalled again.
    double deadline = now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return decodeStatus(status);
        if (now() > deadline) return -1;
        sleepFor(pollStep);
    }
}

// Asks with `signal` first and falls back to SIGKILL after `grace` seconds. The waits also reap
// the child, so no zombie is left.
static void stopChild(pid_t pid, int signal, double grace) {
    kill(pid, signal);
    if (waitChild(pid, grace) == -1) {
        kill(pid, SIGKILL);
        waitChild(pid, toolTimeout);
    }
}

// O_CLOEXEC keeps the file out of other children. O_TRUNC starts it anew, so the xdotool log holds
// the last command only.
static int openForWriting(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

static std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- the X server --------------------------------------------------------------

static int ignoreXError(Display*, XErrorEvent*) { return 0; }

// An empty display means that no server came up.
struct Xvfb {
    pid_t pid = -1;
    std::string display;
};

static Xvfb startXvfb(const std::string& logPath) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return {};
    int log = openForWriting(logPath);
    ChildIo io;
    io.stdoutFd = log;
    io.stderrFd = log;
    // The child inherits the pipe's write end under the same number, which is why that number can
    // be given to -displayfd.
    io.keepOpenFd = ready[1];
    Xvfb server;
    server.pid = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", xvfbScreen, "-nolisten",
                        "tcp", "-noreset"},
                       io, "");
    // With the parent's copy closed, Xvfb holds the write end alone, and read() reports the end of
    // the pipe if the server dies early.
    close(ready[1]);
    close(log);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    // poll() waits at most 100 ms at a time so that the deadline is checked again. The number may
    // arrive in pieces, so only the newline says it is complete: "12\n" gives the display ":12",
    // while a lone "1" is not taken.
    double deadline = now() + toolTimeout;
    while (now() < deadline && number.find('\n') == std::string::npos) {
        pollfd wait{ready[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[16];
        ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, size_t(n));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        ADD_FAILURE() << "Xvfb did not start:\n" << readWholeFile(logPath);
        stopChild(server.pid, SIGTERM, 5);
        return {};
    }
    server.display = ":" + number.substr(0, number.find('\n'));
    return server;
}

// ---- a run ---------------------------------------------------------------------

struct RunState {
    std::string rootFolder;
    std::string logPrefix;  // rootFolder + "/run-N"
    Xvfb xvfb;
    Display* x = nullptr;
    pid_t pid = -1;
    // Has a meaning only once `exited` is true.
    int exitStatus = -1;
    bool exited = false;
    int stdoutFd = -1;
    int stdinFd = -1;
    // Everything read from standard output since the start; it only grows, so positions in it stay
    // valid.
    std::string output;
    unsigned long windowId = 0;       // the window last found
    double windowFoundAt = 0;         // when it was first seen
    unsigned long focusedWindow = 0;  // the window given the keyboard focus
    bool windowShown = false;

    // The order matters: vok stops first, while its server is still there, and the X connection
    // closes before Xvfb gets its signal, since Xlib by default ends the process when a connection
    // breaks. A child already reaped is not signalled, as its pid may belong to another process by
    // then.
    ~RunState() {
        if (pid > 0 && !exited) stopChild(pid, SIGKILL, 5);
        if (stdoutFd >= 0) close(stdoutFd);
        if (stdinFd >= 0) close(stdinFd);
        if (x) XCloseDisplay(x);
        if (xvfb.pid > 0) stopChild(xvfb.pid, SIGTERM, 5);
    }
};

// Relies on launch() having made the pipe non-blocking; otherwise read() would hang when vok is
// silent. At the end of the output the descriptor is closed and set to -1, which the waits take as
// the sign that the output is complete.
static void readAvailableOutput(RunState& run) {
    while (run.stdoutFd >= 0) {
        char buffer[4096];
        ssize_t n = read(run.stdoutFd, buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, size_t(n));
        } else if (n == 0) {
            close(run.stdoutFd);
            run.stdoutFd = -1;
        } else {
            return;  // nothing more for now
        }
    }
}

// A child can be waited for only once, so the result is kept and later calls answer from it.
static bool reap(RunState& run) {
    if (run.exited) return true;
    int status = 0;
    if (waitpid(run.pid, &status, WNOHANG) != run.pid) return false;
    run.exited = true;
    run.exitStatus = decodeStatus(status);
    return true;
}

// Runs xdotool against the run's display; a failure when it does not succeed.
static void xdotool(RunState& run, std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    std::string logPath = run.logPrefix + "-xdotool.log";
    int log = openForWriting(logPath);
    ChildIo io;
    io.stdoutFd = log;
    io.stderrFd = log;
    pid_t pid = spawn(args, io, run.xvfb.display);
    close(log);
    int status = waitChild(pid, toolTimeout);
    // -1 means xdotool was still running after toolTimeout. It is killed and reaped here, and the
    // test below reports it like any other failed command.
    if (status == -1) {
        kill(pid, SIGKILL);
        waitChild(pid, toolTimeout);
    }
    if (status != 0) {
        std::string command;
        for (const std::string& arg : args) command += arg + " ";
        ADD_FAILURE() << command << "failed (" << status << "): " << readWholeFile(logPath);
    }
}

// A window without the property gives -1, which matches no vok process.
static long windowPid(Display* x, unsigned long window) {
    Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands out items of format 32 as an array of long, even where long has 64 bits, so the
    // value is read as a long.
    if (XGetWindowProperty(x, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// The mapped top-level window that the run's vok made, or 0.
static unsigned long findVokWindow(RunState& run) {
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    // Only the root's direct children are looked at. That is enough without a window manager,
    // which could put the window inside a frame of its own.
    if (!XQueryTree(run.x, DefaultRootWindow(run.x), &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A window can vanish between the query and this call. It is then skipped, and the error
        // handler set in Game's constructor keeps the X error from ending the test.
        if (!XGetWindowAttributes(run.x, children[i], &attributes)) continue;
        if (attributes.map_state == IsViewable && windowPid(run.x, children[i]) == run.pid) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

// How long a window must stay before it counts: SDL replaces the window it
// first shows when the renderer needs one made for GL.
constexpr double windowSettleTime = 0.15;

// The run's current window, found again at every call since SDL may replace it.
// quietIfEnded: a vok that has ended is no failure (input after the game ended
// goes nowhere, as it would for a player).
static unsigned long vokWindowId(RunState& run, bool quietIfEnded = false) {
    // Without an X connection there is no window to look for, and the caller gets 0 with no
    // failure recorded here.
    if (!run.x) return 0;
    double deadline = now() + defaultTimeout;
    for (;;) {
        unsigned long id = findVokWindow(run);
        // Each change of window, also to none, starts the settling time again. A window first seen
        // at 1.00 s counts from 1.15 s; if another replaces it at 1.10 s, that one counts from
        // 1.25 s.
        if (id != run.windowId) {
            run.windowId = id;
            run.windowFoundAt = now();
        }
        if (id && now() - run.windowFoundAt >= windowSettleTime) return id;
        // Emptying the pipe while waiting keeps vok from blocking on a full one before it shows
        // its window.
        readAvailableOutput(run);
        if (now() > deadline || (!id && reap(run))) break;
        sleepFor(0.02);
    }
    if (run.exited && quietIfEnded) return 0;
    ADD_FAILURE() << "no vok window " << (run.exited ? "(vok has ended)" : "appeared") << "; output so far:\n"
                  << run.output;
    return 0;
}

// Prefers the UTF-8 title in _NET_WM_NAME and falls back to the older WM_NAME when that is missing
// or has another type. No window gives an empty title.
std::string VokWindow::title() const {
    if (!id) return "";
    Display* x = run->x;
    Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(x, id, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(x, id, &name) && name) title = name;
        if (name) XFree(name);
    }
    if (data) XFree(data);
    return title;
}

Geometry VokWindow::geometry() const {
    Geometry geometry{0, 0, 0, 0};
    if (!id) return geometry;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(run->x, id, &attributes)) return geometry;
    ::Window child;
    // The attributes give a position relative to the parent window. Translating the window's own
    // corner (0, 0) gives the position on the screen, which moveMouse() needs.
    XTranslateCoordinates(run->x, id, DefaultRootWindow(run->x), 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

// A position outside the picture fails the test but still returns a colour, so the caller can go
// on. An empty screenshot has no valid position at all.
Rgb Screenshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << width << " x " << height
                      << " screenshot";
        return black;
    }
    // Rows follow one another from the top: in a frame 640 wide, pixel (2, 1) is entry 642.
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

// Writes a binary PPM: a short text header, then three bytes per pixel in the order red, green,
// blue.
void Screenshot::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const Rgb& p : pixels) out.put(char(p.r)).put(char(p.g)).put(char(p.b));
}

// The channel that `mask` selects, scaled to 0..255.
static uint8_t channel(unsigned long pixel, unsigned long mask) {
    // A mask of 0 has no lowest set bit, and the search below would never end.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long maximum = mask >> shift;
    // Multiplying before dividing keeps the precision. With the mask 0xf800 the shift is 11 and
    // the maximum 31, so a full channel of 31 becomes 255 and 15 becomes 123.
    return uint8_t(((pixel & mask) >> shift) * 255 / maximum);
}

// ---- GameRun -----------------------------------------------------------------------

GameRun::GameRun(std::unique_ptr<RunState> s) : state(std::move(s)) {}
// Defaulted here, where RunState is complete, because a unique_ptr needs the whole type to delete
// what it holds.
GameRun::GameRun(GameRun&&) noexcept = default;
GameRun& GameRun::operator=(GameRun&&) noexcept = default;
GameRun::~GameRun() = default;

pid_t GameRun::pid() const { return state->pid; }
std::string GameRun::display() const { return state->xvfb.display; }

std::string GameRun::output() {
    readAvailableOutput(*state);
    return state->output;
}

// Standard error goes to a file and not a pipe, so it needs no emptying and can be read at any
// time, also after vok has ended.
std::string GameRun::errorOutput() { return readWholeFile(state->logPrefix + "-stderr.log"); }

// Searches all output since the start, so a text that was printed before the call matches at once.
// To wait for a repeated text, the caller has to count or include what comes before it.
bool GameRun::waitForOutput(const std::string& text, double timeout) {
    double deadline = now() + timeout;
    for (;;) {
        readAvailableOutput(*state);
        if (state->output.find(text) != std::string::npos) return true;
        // Once vok has ended and its output is read to the end, nothing more comes.
        bool finished = reap(*state) && state->stdoutFd < 0;
        if (finished || now() > deadline) break;
        sleepFor(pollStep);
    }
    ADD_FAILURE() << "output never showed \"" << text << "\""
                  << (state->exited ? " (vok has ended)" : "") << "; output so far:\n"
                  << state->output;
    return false;
}

void GameRun::sendInput(const std::string& text) {
    if (state->stdinFd < 0) {
        ADD_FAILURE() << "standard input is not open; start the run with startInteractive()";
        return;
    }
    size_t written = 0;
    // write() may take only a part of the text, so the rest is sent in further rounds. As Game's
    // constructor ignores SIGPIPE, an ended vok makes write() fail here and does not kill the
    // test.
    while (written < text.size()) {
        ssize_t n = write(state->stdinFd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ADD_FAILURE() << "writing to vok's standard input failed";
            return;
        }
        written += size_t(n);
    }
}

// vok then reads the end of its input. The -1 makes a second call do nothing and a later
// sendInput() fail the test.
void GameRun::closeInput() {
    if (state->stdinFd >= 0) close(state->stdinFd);
    state->stdinFd = -1;
}

bool GameRun::running() { return !reap(*state); }

// The request to quit that terminate() sends; the Windows build's cases take
// SIGINT (tests/CMakeLists.txt).
#ifndef VOK_QUIT_SIGNAL
#define VOK_QUIT_SIGNAL SIGTERM
#endif

void GameRun::terminate() {
    if (!reap(*state)) kill(state->pid, VOK_QUIT_SIGNAL);
}

void GameRun::killAtOnce() {
    if (!reap(*state)) kill(state->pid, SIGKILL);
}

void GameRun::interrupt() {
    if (!reap(*state)) kill(state->pid, SIGINT);
}

// Sends the message a window manager sends for a click on the close button, so the program can
// react to it; the window is not destroyed from outside.
void GameRun::closeWindow() {
    unsigned long id = vokWindowId(*state);
    if (!id) return;
    Display* x = state->x;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, id, False, NoEventMask, &event);
    // Xlib buffers requests; without the flush the message could stay in this process.
    XFlush(x);
}

// A field of the process's status in kB, 0 when it cannot be read.
static long statusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The field name includes its colon, and atol() skips the blanks after it and stops at the
    // unit: "VmRSS:   1234 kB" gives 1234.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return 0;
}

long GameRun::residentKb() { return statusKb(state->pid, "VmRSS:"); }

// VmHWM is the highest resident size the process has had so far, so it never falls when memory is
// given back.
long GameRun::peakResidentKb() { return statusKb(state->pid, "VmHWM:"); }

int GameRun::waitExit(double timeout) {
    double deadline = now() + timeout;
    while (!reap(*state)) {
        // A vok that prints a lot would block on a full pipe and never end if nobody read it
        // during the wait.
        readAvailableOutput(*state);
        if (now() > deadline) {
            ADD_FAILURE() << "vok did not end within " << timeout << " s; killed. Output so far:\n"
                          << state->output;
            stopChild(state->pid, SIGKILL, 5);
            // stopChild() reaps the child without reap(), so the state is set by hand; otherwise
            // the destructor would signal the old pid again.
            state->exited = true;
            return -1;
        }
        sleepFor(pollStep);
    }
    // The pipe's writer is gone: read to its end.
    while (state->stdoutFd >= 0) {
        readAvailableOutput(*state);
        if (state->stdoutFd >= 0) sleepFor(pollStep);
    }
    return state->exitStatus;
}

// The title must match as a whole, so waiting for "Vok" does not accept "Vok - error". The window
// is looked up in each round because SDL may replace it, and that search has a timeout of its own
// that can outlast the one given here.
bool GameRun::waitForTitle(const std::string& title, double timeout) {
    double deadline = now() + timeout;
    std::string last;
    do {
        VokWindow current = window();
        if (!current.id) return false;
        last = current.title();
        if (last == title) return true;
        sleepFor(0.02);
    } while (now() < deadline);
    ADD_FAILURE() << "the title stayed \"" << last << "\", never \"" << title << "\"; output so far:\n"
                  << output();
    return false;
}

VokWindow GameRun::window() { return VokWindow{state.get(), vokWindowId(*state)}; }

// Stays true once a window has been mapped, even if it is gone by now. XSync() brings the events
// the server has already sent into the queue, so XPending() sees them.
bool GameRun::windowWasShown() {
    if (!state->x) return false;
    // The root's substructure events were selected before vok started.
    XSync(state->x, False);
    while (XPending(state->x)) {
        XEvent event;
        XNextEvent(state->x, &event);
        if (event.type == MapNotify) state->windowShown = true;
    }
    return state->windowShown;
}

// Returns an empty screenshot after any failure, which is how waitForColor() knows to stop.
Screenshot GameRun::screenshot() {
    Screenshot shot;
    unsigned long id = vokWindowId(*state);
    if (!id) return shot;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(state->x, id, &attributes)) {
        ADD_FAILURE() << "the vok window is gone";
        return shot;
    }
    XImage* image = XGetImage(state->x, id, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image) {
        ADD_FAILURE() << "XGetImage failed on the vok window";
        return shot;
    }
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.reserve(size_t(shot.width) * size_t(shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // The masks of the image tell where each channel lies in the pixel value, so no fixed
            // pixel layout is assumed.
            unsigned long p = XGetPixel(image, x, y);
            shot.pixels.push_back(
                {channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)});
        }
    XDestroyImage(image);
    return shot;
}

bool GameRun::waitForColor(int x, int y, Rgb color, double timeout, int tolerance) {
    double deadline = now() + timeout;
    Rgb last = black;
    do {
        Screenshot shot = screenshot();
        // The failure is already recorded by screenshot(), so none is added.
        if (shot.pixels.empty()) return false;
        last = shot.pixel(x, y);
        if (isColor(last, color, tolerance)) return true;
        sleepFor(0.02);
    } while (now() < deadline);
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") stayed " << last << ", never " << color;
    return false;
}

// The window that input goes to, or 0 once vok has ended.
static unsigned long inputWindow(RunState& run) { return vokWindowId(run, true); }

// Takes coordinates inside the window; xdotool wants those of the screen, so the window's corner
// is added: (8, 8) in a window at (100, 50) becomes (108, 58).
void GameRun::moveMouse(int x, int y) {
    unsigned long id = inputWindow(*state);
    if (!id) return;
    Geometry where = VokWindow{state.get(), id}.geometry();
    xdotool(*state, {"mousemove", "--sync", std::to_string(where.x + x), std::to_string(where.y + y)});
}

void GameRun::pressButton(int button) {
    if (inputWindow(*state)) xdotool(*state, {"mousedown", std::to_string(button)});
}

void GameRun::releaseButton(int button) {
    if (inputWindow(*state)) xdotool(*state, {"mouseup", std::to_string(button)});
}

// Each half looks up the window again, so when the press itself ends the game, the release goes
// nowhere and is no failure.
void GameRun::click(int button) {
    pressButton(button);
    sleepFor(0.05);
    releaseButton(button);
}

// There is no window manager to give the window the keyboard focus.
static bool focusForKeys(RunState& run) {
    unsigned long id = inputWindow(run);
    if (!id) return false;
    // The focus is set once for each window. If SDL has replaced the window, the id differs and
    // the new one gets the focus before the next key.
    if (id != run.focusedWindow) xdotool(run, {"windowfocus", "--sync", std::to_string(id)});
    run.focusedWindow = id;
    return true;
}

void GameRun::pressKey(const std::string& keysym) {
    if (focusForKeys(*state)) xdotool(*state, {"keydown", keysym});
}

void GameRun::releaseKey(const std::string& keysym) {
    if (focusForKeys(*state)) xdotool(*state, {"keyup", keysym});
}

void GameRun::holdKey(const std::string& keysym, double seconds) {
    pressKey(keysym);
    sleepFor(seconds);
    releaseKey(keysym);
}

// Press and release come from a single xdotool command, so unlike holdKey() there is no set time
// in between.
void GameRun::tapKey(const std::string& keysym) {
    if (focusForKeys(*state)) xdotool(*state, {"key", keysym});
}

// ---- Game ----------------------------------------------------------------------

static void copyInto(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::create_directories(fs::path(to).parent_path(), error);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error))
        ADD_FAILURE() << "cannot copy " << from << " to " << to << ": " << error.message();
}

Game::Game(const std::string& script) {
    // Signals of its own: a write to an ended vok's input must not end the test.
    signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(ignoreXError);
    std::string pattern = (fs::temp_directory_path() / "vok-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    rootFolder = pattern;
    gameFolder = rootFolder + "/game";
    userDataFolder = rootFolder + "/data";
    writeFile("levels/level1/script.txt", script);
    copyInto(std::string(VOK_SOURCE_DIR) + "/game/levels/level1/img/peon.bmp",
             gameFolder + "/levels/level1/img/peon.bmp");
    copyInto(std::string(VOK_SOURCE_DIR) + "/game/SysPics/select.bmp", gameFolder + "/SysPics/select.bmp");
    copyInto(VOK_FONT_FILE, gameFolder + "/arial.ttf");
}

Game::~Game() {
    std::error_code error;
    fs::remove_all(rootFolder, error);
}

// The path is relative to the game folder. An existing file is rewritten in place, so a running
// vok-dev may see it half written; saveByRename() avoids that.
void Game::writeFile(const std::string& path, const std::string& bytes) {
    fs::path full = fs::path(gameFolder) / path;
    std::error_code error;
    fs::create_directories(full.parent_path(), error);
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << full;
}

static void appendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xff));
}

void Game::writeBmp(const std::string& path, int width, int height, Rgb color) {
    writeBmp(path, width, height, [color](int, int) { return color; });
}

void Game::writeBmp(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& paint) {
    const uint32_t rowSize = (uint32_t(width) * 3 + 3) / 4 * 4;
    const uint32_t dataSize = rowSize * uint32_t(height);
    const uint32_t headersSize = 14 + 40;
    std::string bytes = "BM";
    appendLittleEndian(bytes, headersSize + dataSize, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, headersSize, 4);
    appendLittleEndian(bytes, 40, 4);
    appendLittleEndian(bytes, uint32_t(width), 4);
    appendLittleEndian(bytes, uint32_t(height), 4);
    appendLittleEndian(bytes, 1, 2);   // planes
    appendLittleEndian(bytes, 24, 2);  // bits per pixel
    appendLittleEndian(bytes, 0, 4);   // no compression
    appendLittleEndian(bytes, dataSize, 4);
    appendLittleEndian(bytes, 2835, 4);  // 72 dpi
    appendLittleEndian(bytes, 2835, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 0, 4);
    // Rows are stored from the bottom up.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Rgb color = paint(x, y);
            row += {char(color.b), char(color.g), char(color.r)};
        }
        row.resize(rowSize, '\0');
        bytes += row;
    }
    writeFile(path, bytes);
}

void Game::removeFile(const std::string& path) {
    std::error_code error;
    if (!fs::remove(fs::path(gameFolder) / path, error)) ADD_FAILURE() << "cannot remove " << path;
}

std::string Game::readFile(const std::string& path) const { return readWholeFile(gameFolder + "/" + path); }

GameRun Game::start(const std::string& input) { return launch({VOK_BINARY}, Input::File, input); }

GameRun Game::startInteractive() { return launch({VOK_BINARY}, Input::Pipe, ""); }

GameRun Game::startWithInputClosed() { return launch({VOK_BINARY}, Input::Closed, ""); }

GameRun Game::startReading(const std::string& inputPath) { return launch({VOK_BINARY}, Input::Path, inputPath); }

GameRun Game::startWithoutDisplay(const std::string& input) { return launch({VOK_BINARY}, Input::File, input, false); }

GameRun Game::startDev(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{VOK_DEV_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return launch(command, Input::File, "");
}

GameRun Game::startCommand(const std::vector<std::string>& command) { return launch(command, Input::File, ""); }

GameRun Game::startDevInteractive(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{VOK_DEV_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return launch(command, Input::Pipe, "");
}

void Game::saveByRename(const std::string& path, const std::string& bytes) {
    // The scratch file lies beside its target, hence on the same file system, where a rename
    // replaces the old file in one step and no reader sees half of the new one.
    const std::string scratch = path + ".saving";
    writeFile(scratch, bytes);
    std::error_code error;
    fs::rename(fs::path(gameFolder) / scratch, fs::path(gameFolder) / path, error);
    if (error) ADD_FAILURE() << "cannot rename " << scratch << " to " << path << ": " << error.message();
}

CommandResult runDev(const std::vector<std::string>& arguments, const std::string& folder, double timeout,
                     uint64_t fileSizeLimit) {
    std::string pattern = (fs::temp_directory_path() / "vok-e2e-command-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    const std::string outputPath = pattern + "/stdout", errorPath = pattern + "/stderr";
    ChildIo io;
    io.stdoutFd = openForWriting(outputPath);
    io.stderrFd = openForWriting(errorPath);
    io.fileSizeLimit = fileSizeLimit;
    std::vector<std::string> command{VOK_DEV_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid_t pid = spawn(command, io, "", folder);
    close(io.stdoutFd);
    close(io.stderrFd);
    CommandResult result;
    result.status = waitChild(pid, timeout);
    if (result.status == -1) {
        ADD_FAILURE() << "vok-dev did not end within " << timeout << " s; killed";
        stopChild(pid, SIGKILL, 5);
    }
    result.output = readWholeFile(outputPath);
    result.errorOutput = readWholeFile(errorPath);
    std::error_code error;
    fs::remove_all(pattern, error);
    return result;
}

// Starts the run's own Xvfb and connects to it; a failure when it does not come up.
static bool openDisplay(RunState& run) {
    run.xvfb = startXvfb(run.logPrefix + "-xvfb.log");
    if (run.xvfb.display.empty()) return false;
    double deadline = now() + toolTimeout;
    while (!(run.x = XOpenDisplay(run.xvfb.display.c_str())) && now() < deadline) sleepFor(0.02);
    if (run.x) {
        // Must come before vok starts, or windowWasShown() could miss the event of its window. The
        // XSync() makes sure the server has handled the request.
        XSelectInput(run.x, DefaultRootWindow(run.x), SubstructureNotifyMask);
        XSync(run.x, False);
    } else
        ADD_FAILURE() << "cannot connect to Xvfb on " << run.xvfb.display;
    return true;
}

GameRun Game::launch(std::vector<std::string> command, Input kind, const std::string& input, bool withDisplay) {
    const bool interactive = kind == Input::Pipe;
    auto state = std::make_unique<RunState>();
    state->rootFolder = rootFolder;
    state->logPrefix = rootFolder + "/run-" + std::to_string(++runCount);
    if (withDisplay && !openDisplay(*state)) return GameRun(std::move(state));

    ChildIo io;
    int outputPipe[2];
    if (pipe2(outputPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
    io.stdoutFd = outputPipe[1];
    int inputPipe[2] = {-1, -1};
    if (kind == Input::Closed) {
        io.stdinFd = closedFd;
    } else if (kind == Input::Path) {
        io.stdinFd = open(input.c_str(), O_RDONLY | O_CLOEXEC);
        if (io.stdinFd < 0) ADD_FAILURE() << "cannot open " << input << ": " << std::strerror(errno);
    } else if (interactive) {
        if (pipe2(inputPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
        io.stdinFd = inputPipe[0];
    } else {
        std::string inputPath = state->logPrefix + "-stdin.txt";
        std::ofstream(inputPath, std::ios::binary) << input;
        io.stdinFd = open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    io.stderrFd = openForWriting(state->logPrefix + "-stderr.log");
    state->pid = spawn(command, io, state->xvfb.display, gameFolder, dataFolder());
    close(outputPipe[1]);
    if (io.stdinFd >= 0) close(io.stdinFd);
    close(io.stderrFd);
    state->stdoutFd = outputPipe[0];
    fcntl(state->stdoutFd, F_SETFL, O_NONBLOCK);
    if (interactive) state->stdinFd = inputPipe[1];
    return GameRun(std::move(state));
}
