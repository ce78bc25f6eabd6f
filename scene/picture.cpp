#include "scene/picture.h"

#include "interpreter/console.h"
#include "scene/scene.h"
#include "scene/texture.h"

static constexpr char selectionFramePath[] = "SysPics/select.bmp";

// A hidden picture at (0, 0) made from the image file at path, at the image's
// own size; without a texture and 0 × 0 when the file does not load.
static Picture makePicture(const std::string& path) {
    Picture picture;
    picture.name = path;
    setTexture(picture, loadTexture(path, picture.bytes));
    return picture;
}

// Overwrites the old pointer without destroying its texture, so a picture that already holds one
// goes through releaseTexture first.
void setTexture(Picture& picture, SDL_Texture* texture) {
    picture.texture = texture;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &picture.rect.w, &picture.rect.h);
}

void releaseTexture(Picture& picture) {
    releaseImageTexture(picture.texture);
    picture.texture = nullptr;
    scene.pictureBytes -= picture.bytes;
    picture.bytes = 0;
}

void setShown(Picture& picture, bool shown) { picture.shown = shown; }
void setPosition(Picture& picture, int32_t x, int32_t y) { picture.rect.x = x; picture.rect.y = y; }
void setSize(Picture& picture, int32_t w, int32_t h) { picture.rect.w = w; picture.rect.h = h; }
void setRect(Picture& picture, const SDL_Rect& rect) { picture.rect = rect; }

static bool drawnAsItIs(const Picture& picture) {
    return picture.angle == 0 && picture.flip == SDL_FLIP_NONE && !picture.framed && picture.alpha == 255;
}

// The texture may be shared: its blend mode and alpha are set for this copy
// and put back after it.
static void drawTransformed(const Picture& picture) {
    if (picture.framed && (picture.frame.w == 0 || picture.frame.h == 0)) return;
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture.texture, &blending);
    if (picture.alpha != 255) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(picture.texture, picture.alpha);
    }
    SDL_RenderCopyEx(scene.renderer, picture.texture, picture.framed ? &picture.frame : nullptr, &picture.rect,
                     picture.angle, nullptr, picture.flip);
    if (picture.alpha != 255) {
        SDL_SetTextureAlphaMod(picture.texture, 255);
        SDL_SetTextureBlendMode(picture.texture, blending);
    }
}

void drawPicture(const Picture& picture) {
    if (!picture.shown || !picture.texture) return;
    if (drawnAsItIs(picture))
        SDL_RenderCopy(scene.renderer, picture.texture, nullptr, &picture.rect);
    else
        drawTransformed(picture);
}

void setFrame(Picture& picture, int32_t cell, int32_t w, int32_t h) {
    picture.framed = w > 0 && h > 0;
    picture.frame = {0, 0, 0, 0};
    int textureW = 0, textureH = 0;
    if (!picture.framed || !picture.texture) return;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &textureW, &textureH);
    const int64_t columns = textureW / w, rows = textureH / h;
    if (cell < 0 || cell >= columns * rows) return;
    picture.frame = {static_cast<int>(cell % columns * w), static_cast<int>(cell / columns * h), w, h};
}

Picture* selectionFrame() { return scene.systemPictures.empty() ? nullptr : &scene.systemPictures[0]; }

// The pointer goes stale once addScriptPicture appends, since the vector may move its elements;
// look the index up again after a load.
Picture* scriptPicture(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= scene.scriptPictures.size()) return nullptr;
    Picture& picture = scene.scriptPictures[static_cast<size_t>(index)];
    return picture.deleted ? nullptr : &picture;
}

void deleteScriptPicture(int32_t index) {
    Picture* picture = scriptPicture(index);
    if (!picture) return;
    releaseTexture(*picture);
    picture->shown = false;
    // From here on scriptPicture gives null for this index, so deleting it again does nothing.
    picture->deleted = true;
}

// The list's own message, after the loader's: the name, a full stop, three
// spaces and SDL's error text as it stands now.
static void reportUnloadedPicture(const char* message, const std::string& name) {
    consoleWrite(message);
    consoleWrite(name);
    consoleWrite(".   ");
    consoleWrite(SDL_GetError());
}

int32_t addScriptPicture(const std::string& path) {
    if (scene.scriptPictures.size() >= maxScriptPictures) {
        // Set before the reports, because reportUnloadedPicture prints whatever SDL_GetError holds
        // at that moment.
        SDL_SetError("Too many pictures loaded");
        reportUnloadedTexture(path);
        reportUnloadedPicture("\nCant load image: ", path);
        return -1;
    }
    // The size before appending is the new picture's index: with 5 in the list it gets 5, loaded
    // or not.
    size_t index = scene.scriptPictures.size();
    scene.scriptPictures.push_back(makePicture(path));
    if (!scene.scriptPictures[index].texture) reportUnloadedPicture("\nCant load image: ", scene.scriptPictures[index].name);
    return static_cast<int32_t>(index);
}

void loadSystemPictures() {
    scene.systemPictures.push_back(makePicture(selectionFramePath));
    if (!scene.systemPictures[0].texture) reportUnloadedPicture("\nCant load SYSimage: ", scene.systemPictures[0].name);
}

// In loading order, so a later picture covers an earlier one where they overlap.
void drawScriptPictures() {
    for (const Picture& picture : scene.scriptPictures) drawPicture(picture);
}

void drawSystemPictures() {
    for (const Picture& picture : scene.systemPictures) drawPicture(picture);
}
