// scene/text.h: the one font and colour of all texts, and the game texts:
// strings drawn every frame into a rectangle of the window.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

#include "scene/texture.h"

struct GameText {
    TextRendering rendering;       // kept while the string, the font and the colour stay
    SDL_Rect rect = {0, 0, 0, 0};    // the rendered string is stretched to w × h
    bool hidden = true;
    std::string text;  // bytes read as UTF-8; a change shows in the next frame
    int32_t id = 0;    // allocated when the record was made; see gameTextById
    bool ownColor = false;     // drawn in `color`, not in the colour of all texts
    SDL_Color color = {0, 0, 0, 0};
    bool fitted = false;       // rect takes the rendered string's size at every drawing
};

// The text filed under id. When none is, a default text is filed there; making
// it allocates an id, so its own id is the new one, not the key it is filed under.
// While maxGameTexts are filed none is: a default text filed nowhere is given,
// no id is allocated, and what is set on it is lost.
GameText& gameTextById(int32_t id);
// A shown text under a newly allocated id, replacing whatever was filed there;
// returns the id. While maxGameTexts are filed the id is allocated but no text
// is filed under it (unless one already was).
int32_t createGameText(const std::string& text, const SDL_Rect& rect);
// Hides the text reached by id, then removes the entry filed under the text's
// own id. For a default text just filed by the access that entry is normally
// another one or none, and the default text stays, hidden. While maxGameTexts
// are filed an id under which none is changes nothing.
void deleteGameText(int32_t id);
// The text filed under id, or null; files nothing.
GameText* findGameText(int32_t id);
// The text filed under id gets the new string, in its place and size; an id
// under which no text is filed changes nothing (and files nothing).
void changeGameText(int32_t id, const std::string& string);
void setHidden(GameText& text, bool hidden);
void setPosition(GameText& text, int32_t x, int32_t y);
// A size set ends a fit.
void setSize(GameText& text, int32_t w, int32_t h);
// The text's own colour, which the colour of all texts no longer changes.
void setOwnColor(GameText& text, uint8_t red, uint8_t green, uint8_t blue);
// From now on the rectangle takes the size of the rendered string, at the
// font of each drawing: no stretching, however the string changes.
void fitToString(GameText& text);

// Initialises the font library unless it is, and opens arial.ttf at size 12 in
// grey; prints and returns false when the font does not open.
bool openDefaultFont();
// Opens the font at path and size in place of the current one; prints and keeps
// the current font when it does not open or the size is out of range.
void changeFont(const std::string& path, int32_t size);
void setTextColor(uint8_t red, uint8_t green, uint8_t blue);

void drawGameTexts();
