#include "scene/image_guard.h"

#include <string>
#include <vector>

#include "interpreter/file_read.h"
#include "scene/image_formats.h"

namespace {

// SDL_image's text for bytes it reads as no image; a file that is no regular
// file gives it too, as a folder or a device did when the library read them.
constexpr char noImage[] = "Unsupported image format";

}  // namespace

bool readImageFile(const std::string& path, std::string& bytes) {
    switch (readWholeFile(path.c_str(), maxImageFileBytes, bytes)) {
        case FileRead::Read: return true;
        case FileRead::NotOpened: SDL_SetError("Couldn't open %s", path.c_str()); return false;
        case FileRead::NotRegular: SDL_SetError("%s", noImage); return false;
        case FileRead::ReadFailed: SDL_SetError("Error reading from datastream"); return false;
        case FileRead::TooLarge: SDL_OutOfMemory(); return false;
    }
    return false;
}

SDL_Surface* decodeImage(const unsigned char* bytes, size_t size, const std::string& name) {
    static const unsigned char empty = 0;  // SDL takes no null pointer, even for nothing
    SDL_RWops* source = SDL_RWFromConstMem(size ? bytes : &empty, static_cast<int>(size));
    if (!source) return nullptr;
    const ImageFormat* format = recogniseImageFormat(source, name);
    SDL_RWclose(source);
    const ImageBytes image{bytes, size};
    std::vector<unsigned char> rewritten;
    const char* refusal = !format           ? noImage
                          : format->refusal ? format->refusal(image)
                          : format->rewrite ? format->rewrite(image, rewritten)
                                            : nullptr;
    if (refusal) {
        SDL_SetError("%s", refusal);
        return nullptr;
    }
    if (!rewritten.empty()) {
        bytes = rewritten.data();
        size = rewritten.size();
    }
    source = SDL_RWFromConstMem(size ? bytes : &empty, static_cast<int>(size));
    if (!source) return nullptr;
    SDL_Surface* surface = format->decode(source);
    SDL_RWclose(source);
    return surface;
}

SDL_Surface* loadImageSurface(const std::string& path) {
    std::string bytes;
    if (!readImageFile(path, bytes)) return nullptr;
    return decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path);
}
