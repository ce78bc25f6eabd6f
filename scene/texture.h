// scene/texture.h: the textures of the scene, made on its renderer.
//
// Image files: pictures and units whose files hold the same bytes share one
// texture, counted by reference. The file is read at every load and compared,
// so a file changed on disk gets a texture of its own. A shared texture's
// settings (blend mode, colour and alpha modulation) belong to every picture
// that shows it: whoever changes one sets it before each copy.
//
// Texts: a text keeps the texture of its rendering while its string, the font
// and the colour stay as they were, and texts of the same string, font and
// colour share one, counted by reference; within a budget of texture bytes for
// all texts: a rendering beyond it is released once it is drawn and made again
// for the next frame.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

// One texture made from an image file, and who shows it.
struct ImageTexture {
    std::string fileBytes;    // what it was made from; empty when it is not shared
    uint64_t contentKey = 0;  // a hash of fileBytes
    uint64_t pixelBytes = 0;  // what each picture showing it counts against the picture bound
    uint32_t references = 0;  // pictures and units that hold it
};

// The largest image file whose bytes are kept for sharing its texture, and the
// most bytes of such files kept at once; files past either get a texture of
// their own, as every file did before textures were shared.
constexpr size_t maxSharedImageFileBytes = size_t{4} << 20;
constexpr uint64_t maxSharedImageBytes = uint64_t{64} << 20;

// The most bytes that the kept textures of all texts hold at once, counted at
// four bytes a pixel: some 20,000 lines of 12-point text, or two lines of
// ten letters at the largest size.
constexpr uint64_t maxTextTextureBytes = uint64_t{64} << 20;
// The most bytes of renderings past that budget that are let go before the
// renderer is made to draw what it was given, which frees them.
constexpr uint64_t maxTextBytesLetGo = uint64_t{16} << 20;

// What a text's rendering is made from.
struct TextLook {
    std::string string;
    uint64_t fontChange = 0;  // TextureState::fontChanges when the font was opened
    uint32_t color = 0;       // red, green, blue and alpha, a byte each from the top
    bool operator<(const TextLook& other) const {
        return std::tie(fontChange, color, string) < std::tie(other.fontChange, other.color, other.string);
    }
};

// One rendering, and how many texts show it.
struct TextImage {
    SDL_Texture* texture = nullptr;
    uint64_t bytes = 0;  // four a pixel, counted in TextureState::textBytes
    uint32_t references = 0;
};

struct TextureState {
    std::map<SDL_Texture*, ImageTexture> images;            // every image texture the scene holds
    std::multimap<uint64_t, SDL_Texture*> sharedByContent;  // the shared ones, by contentKey
    uint64_t sharedFileBytes = 0;                           // the fileBytes of them all
    std::map<TextLook, TextImage> texts;                    // every text rendering held
    uint64_t textBytes = 0;                                 // of them all
    uint64_t textByteBudget = maxTextTextureBytes;          // lowered only by tests
    uint64_t textBytesLetGo = 0;  // of renderings past the budget since the renderer last drew all copies
    uint64_t fontChanges = 0;                               // one more with every font opened
};

// A texture on the scene's renderer for the image file at path, or null after
// printing why. With no renderer the load fails and prints like any other. An
// image whose pixels would take the scene's pictures past their byte limit does
// not load either ("Out of memory"); a loaded one adds its bytes to them and
// gives them in `bytes`, for releaseImageTexture.
SDL_Texture* loadTexture(const std::string& path, uint64_t& bytes);
// One holder fewer for a texture that loadTexture gave; the last one destroys it.
void releaseImageTexture(SDL_Texture* texture);
// Prints the loader's message for the image at path with SDL's error text as it
// stands now.
void reportUnloadedTexture(const std::string& path);

// A text's hold on a rendering: the one in TextureState::texts under `look`
// while texture is not null.
struct TextRendering {
    SDL_Texture* texture = nullptr;
    TextLook look;
};

// The texture of `string` in `font` (whose opening was font change
// `fontChange`) and `color`: the one held when it was rendered from the same,
// else one that other texts hold for the same, else a new rendering in the
// font library's solid mode; it replaces the one held. Null when the string
// renders nothing (an empty one) or the texture fails.
SDL_Texture* textTexture(TextRendering& rendering, const std::string& string, TTF_Font* font, uint64_t fontChange,
                         SDL_Color color);
// After the texture is drawn: a rendering that does not fit the budget and
// that no other text shows goes.
void settleTextTexture(TextRendering& rendering);
void releaseTextTexture(TextRendering& rendering);

// Destroys every image texture; the pictures and units that held them must go too.
void releaseAllImageTextures();
