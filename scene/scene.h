// scene/scene.h: the whole state of the scene, one value: the renderer it
// draws on, the mouse position, the pictures, the texts and their font, the
// units and the player's selection.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ids.h"
#include "scene/picture.h"
#include "scene/shape.h"
#include "scene/text.h"
#include "scene/texture.h"
#include "scene/unit.h"

// The most of each kind that one run holds, far beyond what a game shows in a
// 640 × 480 window, so that a script creating in an endless loop stays within
// bounded memory. Past a bound a creation does not create: a unit or text is not
// filed and reads as an id that names none; a picture does not load.
constexpr size_t maxScriptPictures = 65536;
constexpr size_t maxUnits = 65536;
constexpr size_t maxGameTexts = 65536;
constexpr size_t maxShapes = 65536;
// The decoded pixels of every picture held at once (script pictures, units and
// the selection frame), counted in bytes when each loads.
constexpr uint64_t maxPictureBytes = uint64_t{1} << 30;

struct SceneState {
    SDL_Renderer* renderer = nullptr;  // every texture is made and drawn on it; none without a window
    int32_t mouseX = 0;                // of the latest mouse event the main loop took
    int32_t mouseY = 0;

    // A picture's index is its place in its list. Nothing is ever removed (a
    // deleted picture keeps its place), so an index stays valid for the run;
    // but appending may move every picture, so no reference into a list is
    // kept across a call that can load one.
    std::vector<Picture> scriptPictures;  // loaded by scripts, in loading order
    std::vector<Picture> systemPictures;  // the selection frame, loaded at start-up
    uint64_t pictureBytes = 0;            // the bytes of every picture that holds a texture
    uint64_t pictureByteLimit = maxPictureBytes;  // lowered only by tests, which cannot reach the real one quickly
    TextureState textures;                        // the textures of pictures, units and texts

    // Keyed by id and drawn in ascending id order, a higher id over a lower one.
    std::map<int32_t, Shape> shapes;
    IdCounter shapeIds;

    TTF_Font* textFont = nullptr;      // the current font; a failed change keeps it
    std::unique_ptr<std::string> textFontFile;  // the bytes that textFont reads from
    SDL_Color textColor = {0, 0, 0, 0};  // red, green, blue; nothing sets alpha, which stays 0
    // Keyed by id and drawn in ascending id order, a higher id over a lower one.
    std::map<int32_t, GameText> gameTexts;
    IdCounter textIds;

    std::vector<UnitType> unitTypes;  // filled at start-up with the one built-in type at index 0
    // Keyed by id; a std::map never moves its records, so references stay
    // valid until deleteUnit removes the unit, which it takes out of the
    // selection first.
    std::map<int32_t, Unit> units;
    IdCounter unitIds;
    std::string arriveFunction;  // called as a unit's order ends; empty: none
    int32_t arrivedUnit = -1;    // the unit whose arrival called it last
    bool formation = false;      // units sent together spread out around the point

    bool leftButtonHeld = false;  // from a left press to its release
    int32_t leftPressX = 0;       // where the mouse was at the last left press
    int32_t leftPressY = 0;
    // In the order chosen; references into units.
    std::vector<Unit*> selectedUnits;
};

extern SceneState scene;

// The renderer that start-up made, or null when it is gone.
void setSceneRenderer(SDL_Renderer* renderer);
// Waits until the renderer has drawn everything copied so far, by reading one
// pixel back.
void waitUntilDrawn();
// The main loop stores the position of every mouse event here before it hands
// the event on.
void setMousePosition(int32_t x, int32_t y);
// Releases every texture, surface and font that the scene holds and brings it
// back to before start-up; only the renderer stays.
void resetScene();
