#include "scene/font_file.h"

#include "interpreter/file_read.h"

TTF_Font* openFontFile(const std::string& path, int32_t size, std::unique_ptr<std::string>& bytes) {
    auto file = std::make_unique<std::string>();
    if (readWholeFile(path.c_str(), maxFontFileBytes, *file) != FileRead::Read) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
    if (font) bytes = std::move(file);
    return font;
}
