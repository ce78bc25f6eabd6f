#include "app/gamepads.h"

GamepadState gamepads;

static bool isOpen(SDL_JoystickID instance) {
    for (const auto& [number, pad] : gamepads.pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance) return true;
    return false;
}

void onPadAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex) || isOpen(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    int32_t number = 0;
    while (gamepads.pads.count(number)) ++number;
    gamepads.pads[number] = pad;
}

void openPluggedPads() {
    for (int device = 0; device < SDL_NumJoysticks(); ++device) onPadAdded(device);
}

void onPadRemoved(SDL_JoystickID instance) {
    for (auto at = gamepads.pads.begin(); at != gamepads.pads.end(); ++at) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(at->second)) != instance) continue;
        SDL_GameControllerClose(at->second);
        gamepads.pads.erase(at);
        return;
    }
}

void closePads() {
    for (const auto& [number, pad] : gamepads.pads) SDL_GameControllerClose(pad);
    gamepads.pads.clear();
}

int32_t padCount() { return static_cast<int32_t>(gamepads.pads.size()); }

static SDL_GameController* padNumbered(int32_t number) {
    auto found = gamepads.pads.find(number);
    return found == gamepads.pads.end() ? nullptr : found->second;
}

bool padButtonDown(int32_t pad, int32_t button) {
    SDL_GameController* controller = padNumbered(pad);
    if (!controller || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
}

int32_t padAxis(int32_t pad, int32_t axis) {
    SDL_GameController* controller = padNumbered(pad);
    if (!controller || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0;
    return SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis));
}
