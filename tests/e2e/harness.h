// tests/e2e/harness.h: runs the real vok (or vok-dev) in a fresh game folder
// under an X server of its own, and lets a test play it like a player: type,
// move and click the mouse, read the console, look at the window, and change
// the game's files while it runs.
//
//   Game game("int main() { print(\"hi\"); }");
//   GameRun run = game.start();
//   run.waitForOutput("hi");
//   EXPECT_EQ(run.window().title(), "Vok");
//   run.terminate();
//   EXPECT_EQ(run.waitExit(), 0);
//
// Every wait has a timeout; a wait that times out records a test failure
// (showing the output so far) and returns, so a case never hangs.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& color);

constexpr Rgb white{255, 255, 255};
constexpr Rgb black{0, 0, 0};
// Rendering through GL and scaling may move a channel by a few steps.
constexpr int defaultColorTolerance = 8;

// Succeeds when every channel of `actual` is within `tolerance` of `expected`.
::testing::AssertionResult isColor(Rgb actual, Rgb expected, int tolerance = defaultColorTolerance);

constexpr double defaultTimeout = 10.0;  // seconds
// A key hold long enough for the key scan to see the key held, short enough to
// stay clear of the X server's auto-repeat (about 0.5 s), also on a loaded machine.
constexpr double defaultKeyHold = 0.25;

void sleepFor(double seconds);

struct Geometry {
    int x, y;           // top-left corner on the screen
    int width, height;
};

// A picture of the window's contents; pixels in window coordinates.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row from the top
    // The pixel at (x, y); outside the picture it records a failure and gives black.
    Rgb pixel(int x, int y) const;
    // Writes a binary PPM, for looking at a failing case.
    void save(const std::string& path) const;
};

// A point of the window and the colour expected there.
struct ColorSample {
    int x, y;
    Rgb color;
};

// Checks every sample against the screenshot, naming the point of a failure.
void expectColors(const Screenshot& frame, std::initializer_list<ColorSample> samples);

struct RunState;

// The vok window of a run, read live from the X server.
struct VokWindow {
    RunState* run;
    unsigned long id;  // the X window id, 0 when none was found
    std::string title() const;
    Geometry geometry() const;
};

// One run of vok, with its own Xvfb. Ending the object kills what still runs.
// (Not called Run: inside a TEST body that name means testing::Test::Run.)
class GameRun {
public:
    explicit GameRun(std::unique_ptr<RunState> state);
    GameRun(GameRun&&) noexcept;
    GameRun& operator=(GameRun&&) noexcept;
    ~GameRun();

    pid_t pid() const;
    std::string display() const;  // e.g. ":3"

    // Standard output so far.
    std::string output();
    // Standard error so far (SDL and GL may write there; vok itself does not).
    std::string errorOutput();
    // Waits until standard output contains `text`; false (and a failure) on timeout.
    bool waitForOutput(const std::string& text, double timeout = defaultTimeout);
    // Standard input, for a run started with startInteractive().
    void sendInput(const std::string& text);
    void closeInput();

    bool running();
    // The system's request to quit: SIGTERM, which vok takes as a quit; for
    // the Windows build SIGINT, which wine hands on as the Ctrl-C that Windows
    // gives console programs in its stead (its SIGTERM ends the process).
    void terminate();
    // SIGINT, as Ctrl-C in the terminal that started the game.
    void interrupt();
    // SIGKILL: the process ends where it stands, as in a crash.
    void killAtOnce();
    // Asks the window to close, as a window manager's close button does.
    void closeWindow();
    // The process's resident memory (VmRSS) in kB, 0 when it cannot be read.
    long residentKb();
    // The most it has had resident so far (VmHWM), in kB.
    long peakResidentKb();
    // Waits for the end and gives the exit status, or 128 + the signal that
    // ended it. On timeout: a failure, the process is killed, the result is -1.
    int waitExit(double timeout = defaultTimeout);

    // Waits until the window's title is `title`; false (and a failure) on timeout.
    bool waitForTitle(const std::string& title, double timeout = defaultTimeout);
    // Waits for vok's window, looked up anew at every call (SDL replaces the
    // first window it shows); a failure and id 0 on timeout.
    VokWindow window();
    // Whether vok has shown a window at any time so far, also one it has closed since.
    bool windowWasShown();
    Screenshot screenshot();
    // Waits until the pixel at (x, y) has the colour; false (and a failure) on timeout.
    bool waitForColor(int x, int y, Rgb color, double timeout = defaultTimeout,
                      int tolerance = defaultColorTolerance);

    // Real input through xdotool; positions in window coordinates, buttons
    // 1 (left), 2 (middle), 3 (right), keys by X keysym name ("a", "Left",
    // "space", "Return", "F1"). The window is given the focus before the first
    // key. Once vok has ended, input goes nowhere and is no failure.
    void moveMouse(int x, int y);
    void pressButton(int button);
    void releaseButton(int button);
    void click(int button);
    void pressKey(const std::string& keysym);
    void releaseKey(const std::string& keysym);
    void holdKey(const std::string& keysym, double seconds = defaultKeyHold);
    // Presses and releases the key back to back, as a quick tap does: both
    // events reach vok in one pass of its loop.
    void tapKey(const std::string& keysym);

private:
    std::unique_ptr<RunState> state;
};

// A program run to its end, without a display.
struct CommandResult {
    int status = -1;  // as GameRun::waitExit gives it
    std::string output;
    std::string errorOutput;
};

// Runs vok-dev with these arguments in `folder` (no display, standard input
// empty) and waits for its end. With a file size limit, a write that would
// make a file larger fails, as on a full disk.
CommandResult runDev(const std::vector<std::string>& arguments, const std::string& folder,
                     double timeout = defaultTimeout, uint64_t fileSizeLimit = 0);

// A fresh game folder in a temporary directory, laid out as vok expects:
// levels/level1/script.txt (the given text, byte for byte), the demo game's
// levels/level1/img/peon.bmp and SysPics/select.bmp, and arial.ttf.
// Removed with the object.
class Game {
public:
    explicit Game(const std::string& script);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    const std::string& folder() const { return gameFolder; }
    // The user's data folder of every run of the game, where its saves go: a
    // folder of the test's own, made by the first save, as the runs' XDG_DATA_HOME.
    const std::string& dataFolder() const { return userDataFolder; }
    void setDataFolder(const std::string& path) { userDataFolder = path; }
    // Paths are relative to the game folder; missing folders are made.
    void writeFile(const std::string& path, const std::string& bytes);
    // An uncompressed 24-bit BMP of one colour.
    void writeBmp(const std::string& path, int width, int height, Rgb color);
    // The same with the colour of each pixel, (0, 0) at the top left, as `paint` gives it.
    void writeBmp(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& paint);
    void removeFile(const std::string& path);
    std::string readFile(const std::string& path) const;

    // Starts vok in the folder with `input` as its whole standard input.
    GameRun start(const std::string& input = "");
    // Starts vok with standard input left open for GameRun::sendInput.
    GameRun startInteractive();
    // Starts vok with no standard input at all (descriptor 0 closed), as a
    // launcher that closes it would.
    GameRun startWithInputClosed();
    // Starts vok with standard input opened from that path (a device such as
    // /dev/zero, for instance).
    GameRun startReading(const std::string& inputPath);
    // Starts vok with no display at all: no X server, DISPLAY and
    // WAYLAND_DISPLAY unset; `input` is its whole standard input.
    GameRun startWithoutDisplay(const std::string& input = "");
    // Starts vok-dev with these arguments in the game folder, standard input empty.
    GameRun startDev(const std::vector<std::string>& arguments);
    // Starts any command line in the game folder under a display, standard
    // input empty: a program started through a wrapper.
    GameRun startCommand(const std::vector<std::string>& command);
    // Starts vok-dev with these arguments in the game folder, standard input
    // left open for GameRun::sendInput.
    GameRun startDevInteractive(const std::vector<std::string>& arguments);

    // Replaces a file as editors that save safely do: the bytes go to a new
    // file beside it, which is then renamed over it.
    void saveByRename(const std::string& path, const std::string& bytes);

private:
    enum class Input { File, Pipe, Closed, Path };
    GameRun launch(std::vector<std::string> command, Input kind, const std::string& input,
                   bool withDisplay = true);
    std::string rootFolder;  // holds the game folder and the runs' logs
    std::string gameFolder;
    std::string userDataFolder;
    int runCount = 0;
};
