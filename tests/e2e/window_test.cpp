// The window and mouse built-ins in the running game: title, full screen,
// mouse position and ending the game.
#include <string>

#include "harness.h"

// After the test headers: Xlib defines macros (None, Bool) that clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Polls up to 250 times, 20 ms apart, so for about 5 seconds. A title that never comes is recorded
// as a failure without leaving the test, which can still end the game and check its exit.
bool waitForTitle(GameRun& run, const std::string& title) {
    VokWindow window = run.window();
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (window.title() == title) return true;
        sleepFor(0.02);
    }
    ADD_FAILURE() << "the title stayed \"" << window.title() << "\", never \"" << title << "\"";
    return false;
}

// Without a window manager nothing resizes the window for full screen; what
// shows is that SDL lifts the fixed 640 x 480 size from the window's size
// hints, and puts it back for a window.
bool sizeHintsFixed(GameRun& run) {
    Display* display = XOpenDisplay(run.display().c_str());
    if (!display) {
        ADD_FAILURE() << "cannot open display " << run.display();
        return false;
    }
    XSizeHints hints{};
    long supplied = 0;
    // The size is fixed only if both limits are supplied and equal 640 x 480. A window without the
    // hints property makes the call return 0 and counts as free.
    const bool fixed = XGetWMNormalHints(display, run.window().id, &hints, &supplied) &&
                       (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == 640 &&
                       hints.min_height == 480 && hints.max_width == 640 && hints.max_height == 480;
    XCloseDisplay(display);
    return fixed;
}

bool waitForSizeHints(GameRun& run, bool fixed) {
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (sizeHintsFixed(run) == fixed) return true;
        sleepFor(0.02);
    }
    ADD_FAILURE() << "the window's size hints never became " << (fixed ? "fixed" : "free");
    return false;
}

// The built-in takes the token as it stands, not its value: level holds 3, yet the title ends in
// "level". An empty string leaves the prefix with its trailing space.
TEST(Window, TitleIsVokAndTheTokenText) {
    Game game(
        "int level;"
        "int named() { changewindowname(\"Orc camp\"); } int plain() { changewindowname(\"\"); }"
        "int main() { level = 3; changewindowname(level); addexectfunckey(0, 4, named); addexectfunckey(0, 5, plain); }");
    GameRun run = game.start();
    waitForTitle(run, "Vok - level");
    run.holdKey("a");
    waitForTitle(run, "Vok - Orc camp");
    run.holdKey("b");
    waitForTitle(run, "Vok - ");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(Window, FullScreenAndBackToAWindow) {
    Game game(
        "int whole() { fullscreen(1); } int window() { fullscreen(0); } int desktop() { fullscreen(4097); }"
        "int main() { addexectfunckey(0, 4, whole); addexectfunckey(0, 5, window); addexectfunckey(0, 6, desktop); }");
    GameRun run = game.start();
    // Checked before any key is pressed, so that the later wait for free hints sees a change and
    // not the starting state.
    EXPECT_TRUE(sizeHintsFixed(run));
    run.holdKey("a");
    waitForSizeHints(run, false);
    run.holdKey("b");
    waitForSizeHints(run, true);
    Geometry geometry = run.window().geometry();
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 480);
    // The window is back at its fixed size here, so the wait below can only be met by what this
    // key does.
    run.holdKey("c");
    waitForSizeHints(run, false);
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
}

TEST(Window, KeyFunctionsReadTheLatestMousePosition) {
    Game game(
        "int where() { print(\"x\"); print(getmousex()); print(\"y\"); print(getmousey()); }"
        "int main() { print(getmousex()); print(getmousey()); addexectfunckey(0, 4, where); }");
    GameRun run = game.start();
    run.window();
    run.moveMouse(123, 45);
    run.holdKey("a");
    run.waitForOutput("\nx123\ny45");
    // A second position, with a button click between the move and the key, must replace the first.
    run.moveMouse(600, 470);
    run.click(3);
    run.holdKey("a");
    run.waitForOutput("\nx600\ny470");
    run.terminate();
    EXPECT_EQ(run.waitExit(), 0);
    // The leading 00 is what main() printed before the mouse moved. Comparing the whole output
    // also shows that each key press ran the function once.
    EXPECT_EQ(run.output(), "00\nx123\ny45\nx600\ny470");
}

// Nothing after exitgame() may print, whether it is called from main() or from a key function. In
// the last case quit is registered twice for one key, and the single q shows that the second
// registration no longer runs.
TEST(Window, ExitGameEndsTheGameAtOnce) {
    struct Case { const char* script; bool pressA; const char* output; };
    for (Case c : {Case{"int main() { print(\"a\"); exitgame(); print(\"b\"); }", false, "\na"},
                   {"int main() { fullscreen(1); exitgame(); print(\"b\"); }", false, ""},
                   {"int quit() { print(\"q\"); exitgame(); print(\"z\"); }"
                    "int main() { addexectfunckey(0, 4, quit); addexectfunckey(0, 4, quit); }",
                    true, "\nq"}}) {
        Game game(c.script);
        GameRun run = game.start();
        if (c.pressA) run.holdKey("a");
        EXPECT_EQ(run.waitExit(), 0) << c.script;
        EXPECT_EQ(run.output(), c.output) << c.script;
    }
}

}  // namespace
