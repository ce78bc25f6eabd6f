#include "scene/texture.h"

#include "interpreter/console.h"
#include "scene/image_guard.h"
#include "scene/scene.h"

void reportUnloadedTexture(const std::string& path) {
    consoleWrite("\n1Unable to load image ");
    consoleWrite(path);
    consoleWrite("! SDL Error: ");
    consoleWrite(SDL_GetError());
}

// What the texture made from the surface holds: the window's renderer makes
// every texture of 4 bytes a pixel, whatever the surface takes (a palette
// picture of 1 bit a pixel as much as one of 32); a software renderer makes
// none larger.
static uint64_t textureBytes(const SDL_Surface* surface) {
    return uint64_t{4} * static_cast<uint64_t>(surface->w) * static_cast<uint64_t>(surface->h);
}

// FNV-1a over the file: a quick first look, which the comparison of the
// bytes themselves settles.
static uint64_t contentKey(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3u;
    return hash;
}

static SDL_Texture* findSharedTexture(const std::string& bytes, uint64_t key) {
    auto [first, last] = scene.textures.sharedByContent.equal_range(key);
    for (auto entry = first; entry != last; ++entry)
        if (scene.textures.images.at(entry->second).fileBytes == bytes) return entry->second;
    return nullptr;
}

static bool canShare(const std::string& bytes) {
    return bytes.size() <= maxSharedImageFileBytes &&
           scene.textures.sharedFileBytes + bytes.size() <= maxSharedImageBytes;
}

// A new texture from the file's bytes, filed with one holder; null with SDL's
// error set when the image does not decode or would pass the picture bound.
static SDL_Texture* makeImageTexture(std::string& bytes, const std::string& path, uint64_t key) {
    SDL_Surface* surface = decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path);
    if (!surface) return nullptr;
    const uint64_t size = textureBytes(surface);
    SDL_Texture* texture = nullptr;
    if (scene.pictureBytes + size > scene.pictureByteLimit)
        SDL_SetError("Out of memory");
    else
        texture = SDL_CreateTextureFromSurface(scene.renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    ImageTexture& image = scene.textures.images[texture];
    image.pixelBytes = size;
    image.references = 1;
    if (canShare(bytes)) {
        image.contentKey = key;
        image.fileBytes = std::move(bytes);
        scene.textures.sharedFileBytes += image.fileBytes.size();
        scene.textures.sharedByContent.emplace(key, texture);
    }
    return texture;
}

// A texture already made from the same bytes, with one holder more, when its
// pixels fit the picture bound once more; null with SDL's error set when not.
static SDL_Texture* shareImageTexture(SDL_Texture* texture) {
    ImageTexture& image = scene.textures.images.at(texture);
    if (scene.pictureBytes + image.pixelBytes > scene.pictureByteLimit) {
        SDL_SetError("Out of memory");
        return nullptr;
    }
    ++image.references;
    return texture;
}

SDL_Texture* loadTexture(const std::string& path, uint64_t& bytes) {
    SDL_Texture* texture = nullptr;
    bytes = 0;
    std::string fileBytes;
    if (readImageFile(path, fileBytes)) {
        const uint64_t key = contentKey(fileBytes);
        SDL_Texture* shared = findSharedTexture(fileBytes, key);
        texture = shared ? shareImageTexture(shared) : makeImageTexture(fileBytes, path, key);
    }
    if (texture) bytes = scene.textures.images.at(texture).pixelBytes;
    scene.pictureBytes += bytes;
    if (!texture) reportUnloadedTexture(path);
    return texture;
}

static void forgetSharedContent(const ImageTexture& image, SDL_Texture* texture) {
    if (image.fileBytes.empty()) return;
    auto [first, last] = scene.textures.sharedByContent.equal_range(image.contentKey);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == texture) {
            scene.textures.sharedByContent.erase(entry);
            break;
        }
    scene.textures.sharedFileBytes -= image.fileBytes.size();
}

void releaseImageTexture(SDL_Texture* texture) {
    auto found = scene.textures.images.find(texture);
    if (found == scene.textures.images.end() || --found->second.references > 0) return;
    forgetSharedContent(found->second, texture);
    scene.textures.images.erase(found);
    SDL_DestroyTexture(texture);
}

void releaseAllImageTextures() {
    for (const auto& [texture, image] : scene.textures.images) SDL_DestroyTexture(texture);
    scene.textures.images.clear();
    scene.textures.sharedByContent.clear();
    scene.textures.sharedFileBytes = 0;
}

static uint32_t packedColor(SDL_Color color) {
    return uint32_t{color.r} << 24 | uint32_t{color.g} << 16 | uint32_t{color.b} << 8 | color.a;
}

static bool renderedFrom(const TextRendering& rendering, const std::string& string, uint64_t fontChange,
                         uint32_t color) {
    return rendering.texture && rendering.look.fontChange == fontChange && rendering.look.color == color &&
           rendering.look.string == string;
}

// A new rendering filed under look, held by nobody yet; null when there is none.
static TextImage* renderText(const TextLook& look, TTF_Font* font, SDL_Color color) {
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, look.string.c_str(), color);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer, surface);
    const uint64_t bytes = textureBytes(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    scene.textures.textBytes += bytes;
    return &scene.textures.texts.emplace(look, TextImage{texture, bytes, 0}).first->second;
}

SDL_Texture* textTexture(TextRendering& rendering, const std::string& string, TTF_Font* font, uint64_t fontChange,
                         SDL_Color color) {
    const uint32_t packed = packedColor(color);
    if (renderedFrom(rendering, string, fontChange, packed)) return rendering.texture;
    releaseTextTexture(rendering);
    TextLook look{string, fontChange, packed};
    auto found = scene.textures.texts.find(look);
    TextImage* image = found != scene.textures.texts.end() ? &found->second : renderText(look, font, color);
    if (!image) return nullptr;
    ++image->references;
    rendering.texture = image->texture;
    rendering.look = std::move(look);
    return rendering.texture;
}

// The renderer may hold on to a texture destroyed after a copy until the copy
// is drawn, so the memory of renderings let go in one frame adds up.
static void waitForCopies() {
    waitUntilDrawn();
    scene.textures.textBytesLetGo = 0;
}

void settleTextTexture(TextRendering& rendering) {
    if (scene.textures.textBytes <= scene.textures.textByteBudget || !rendering.texture) return;
    const TextImage& image = scene.textures.texts.at(rendering.look);
    if (image.references > 1) return;
    scene.textures.textBytesLetGo += image.bytes;
    releaseTextTexture(rendering);
    if (scene.textures.textBytesLetGo > maxTextBytesLetGo) waitForCopies();
}

void releaseTextTexture(TextRendering& rendering) {
    if (!rendering.texture) return;
    rendering.texture = nullptr;
    auto found = scene.textures.texts.find(rendering.look);
    if (--found->second.references > 0) return;
    SDL_DestroyTexture(found->second.texture);
    scene.textures.textBytes -= found->second.bytes;
    scene.textures.texts.erase(found);
}
