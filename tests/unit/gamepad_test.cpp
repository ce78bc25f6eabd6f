// Game controllers through SDL's game controller API, played by SDL's own
// virtual pads: plugged in, pressed and pulled out while a script reads them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/event_loop.h"
#include "app/gamepads.h"
#include "app/run_reset.h"
#include "script_run.h"

namespace {

struct Gamepads : testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        resetRun();
    }
    void TearDown() override {
        closePads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        resetRun();
    }

    // A virtual pad of the standard layout; its device index.
    static int plugIn() {
        return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    }
    // The events so far through the game's own event handling.
    static void takeEvents() {
        SDL_Event event;
        LoopPass pass;
        while (SDL_PollEvent(&event)) handleEvent(event, pass);
    }
    static std::string printedByMain(const std::string& body) {
        ScriptRun run = runScript("int main() { " + body + " }");
        EXPECT_EQ(run.errorCode, -1) << body;
        return run.output;
    }
};

TEST_F(Gamepads, PadsArePluggedInPressedAndPulledOutWhileTheGameRuns) {
    const std::string readBoth = "print(getpadcount()); print(ispadbuttondown(0, 0)); print(getpadaxis(0, 0));"
                                 " print(ispadbuttondown(1, 14)); print(getpadaxis(1, 5));";
    EXPECT_EQ(printedByMain(readBoth), "00000");
    // A pad plugged in before start-up is seen at once, the other by its event.
    const int first = plugIn();
    openPluggedPads();
    const int second = plugIn();
    takeEvents();
    SDL_Joystick* firstStick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    SDL_Joystick* secondStick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_TRUE(firstStick && secondStick);
    SDL_JoystickSetVirtualButton(firstStick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(firstStick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(secondStick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    SDL_JoystickSetVirtualAxis(secondStick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    takeEvents();
    EXPECT_EQ(printedByMain(readBoth), "21-32768132767");
    // Numbers that name no pad, button or axis read 0.
    EXPECT_EQ(printedByMain("print(ispadbuttondown(2, 0)); print(ispadbuttondown(0, -1)); print(ispadbuttondown(0, 21));"
                            " print(getpadaxis(-1, 0)); print(getpadaxis(0, 6));"),
              "00000");
    // The first pulled out: the second keeps its number, and the next pad
    // plugged in takes the free one.
    SDL_JoystickDetachVirtual(first);
    takeEvents();
    EXPECT_EQ(printedByMain(readBoth), "100132767");
    plugIn();
    takeEvents();
    EXPECT_EQ(printedByMain("print(getpadcount()); print(getpadaxis(0, 0)); print(ispadbuttondown(1, 14));"), "201");
    SDL_JoystickDetachVirtual(0);
    SDL_JoystickDetachVirtual(0);
    takeEvents();
    EXPECT_EQ(printedByMain("print(getpadcount());"), "0");
}

}  // namespace
