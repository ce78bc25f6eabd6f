#include "scene/text.h"

#include "common/config.h"
#include "interpreter/console.h"
#include "scene/font_file.h"
#include "scene/scene.h"

// Sizes below 1 are no point size at all. Every text is drawn scaled into its
// own rectangle of the window, and at as many points as the window is high a
// line of text is taller than the window already (a point is a pixel here): a
// larger size shows nothing more, and only costs memory and time in every
// frame (one text at 5000 points takes 1.9 GB).
static constexpr int32_t smallestFontSize = 1;
static constexpr int32_t largestFontSize = screenHeight;

static constexpr char defaultFontPath[] = "arial.ttf";
static constexpr int32_t defaultFontSize = 12;
static constexpr uint8_t defaultTextGrey = 100;

// A default record (hidden, empty, 0 × 0 at (0, 0)) under a newly allocated id.
static GameText makeGameText() {
    GameText text;
    text.id = takeId(scene.textIds);
    return text;
}

// What gameTextById gives for an id under which none is filed while
// maxGameTexts are: a default text filed nowhere, made anew on every access
// without allocating an id, so that what is written to it is lost.
static GameText unfiledText;

static bool textsFull() { return scene.gameTexts.size() >= maxGameTexts; }

GameText& gameTextById(int32_t id) {
    auto found = scene.gameTexts.find(id);
    if (found != scene.gameTexts.end()) return found->second;
    if (textsFull()) {
        unfiledText = GameText{};
        return unfiledText;
    }
    return scene.gameTexts.emplace(id, makeGameText()).first->second;
}

int32_t createGameText(const std::string& string, const SDL_Rect& rect) {
    GameText text = makeGameText();
    if (textsFull() && !scene.gameTexts.count(text.id)) return text.id;
    text.text = string;
    text.rect = rect;
    text.hidden = false;
    GameText& entry = scene.gameTexts[text.id];
    releaseTextTexture(entry.rendering);
    entry = text;
    return text.id;
}

void deleteGameText(int32_t id) {
    if (textsFull() && !scene.gameTexts.count(id)) return;
    GameText& text = gameTextById(id);
    setHidden(text, true);
    auto own = scene.gameTexts.find(text.id);
    if (own == scene.gameTexts.end()) return;
    releaseTextTexture(own->second.rendering);
    scene.gameTexts.erase(own);
}

GameText* findGameText(int32_t id) {
    auto found = scene.gameTexts.find(id);
    return found == scene.gameTexts.end() ? nullptr : &found->second;
}

void changeGameText(int32_t id, const std::string& string) {
    if (GameText* text = findGameText(id)) text->text = string;
}

void setHidden(GameText& text, bool hidden) { text.hidden = hidden; }
void setPosition(GameText& text, int32_t x, int32_t y) { text.rect.x = x; text.rect.y = y; }
void setSize(GameText& text, int32_t w, int32_t h) {
    text.rect.w = w;
    text.rect.h = h;
    text.fitted = false;
}

void setOwnColor(GameText& text, uint8_t red, uint8_t green, uint8_t blue) {
    text.ownColor = true;
    text.color = {red, green, blue, 0};
}

void fitToString(GameText& text) { text.fitted = true; }

static void reportUnloadedFont(const std::string& path) {
    consoleWrite("Cant load ");
    consoleWrite(path);
    consoleWrite(" font!");
}

bool openDefaultFont() {
    if (!TTF_WasInit()) TTF_Init();
    scene.textFont = openFontFile(defaultFontPath, defaultFontSize, scene.textFontFile);
    if (!scene.textFont) {
        reportUnloadedFont(defaultFontPath);
        return false;
    }
    ++scene.textures.fontChanges;
    setTextColor(defaultTextGrey, defaultTextGrey, defaultTextGrey);
    return true;
}

void changeFont(const std::string& path, int32_t size) {
    bool sizeInRange = size >= smallestFontSize && size <= largestFontSize;
    std::unique_ptr<std::string> file;
    TTF_Font* font = sizeInRange ? openFontFile(path, size, file) : nullptr;
    if (!font) {
        reportUnloadedFont(path);
        return;
    }
    // No drawing is in progress while a built-in runs, so the old font can go
    // now, and then the file it read from.
    if (scene.textFont) TTF_CloseFont(scene.textFont);
    scene.textFont = font;
    scene.textFontFile = std::move(file);
    // A font opened anew may lie where the old one was: texts tell it by this count.
    ++scene.textures.fontChanges;
}

void setTextColor(uint8_t red, uint8_t green, uint8_t blue) {
    scene.textColor.r = red;
    scene.textColor.g = green;
    scene.textColor.b = blue;
}

// Copies the text's rendering into its rectangle; a hidden text is skipped.
// Nothing is drawn when rendering fails (an empty string renders nothing).
static void drawGameText(GameText& text) {
    if (text.hidden) return;
    SDL_Texture* texture = textTexture(text.rendering, text.text, scene.textFont, scene.textures.fontChanges,
                                       text.ownColor ? text.color : scene.textColor);
    if (text.fitted) {
        text.rect.w = text.rect.h = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &text.rect.w, &text.rect.h);
    }
    if (!texture) return;
    SDL_RenderCopy(scene.renderer, texture, nullptr, &text.rect);
    settleTextTexture(text.rendering);
}

void drawGameTexts() {
    for (auto& [id, text] : scene.gameTexts) drawGameText(text);
}
