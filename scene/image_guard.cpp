#include "scene/image_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "scene/image_formats.h"

namespace {

// SDL_image's text for bytes it reads as no image; a file that is no regular
// file gives it too, as a folder or a device did when the library read them.
constexpr char noImage[] = "Unsupported image format";

// The whole regular file at path, read once, or false with SDL's error set. A
// FIFO, a device or a folder is not read: it might never end or never start.
bool readImageFile(const std::string& path, std::vector<unsigned char>& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SDL_SetError("Couldn't open %s", path.c_str());
        return false;
    }
    struct stat status;
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const bool fits = regular && static_cast<uint64_t>(status.st_size) <= maxImageFileBytes;
    if (fits) {
        // One byte more than the bound shows a file that grew past it meanwhile.
        bytes.resize(static_cast<size_t>(status.st_size) + 1);
        size_t filled = 0;
        for (ssize_t got; filled < bytes.size() && (got = read(fd, bytes.data() + filled, bytes.size() - filled)) > 0;)
            filled += static_cast<size_t>(got);
        bytes.resize(filled);
    }
    close(fd);
    if (!regular) {
        SDL_SetError("%s", noImage);
        return false;
    }
    if (!fits || bytes.size() > maxImageFileBytes) {
        SDL_OutOfMemory();
        return false;
    }
    return true;
}

}  // namespace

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
    std::vector<unsigned char> bytes;
    if (!readImageFile(path, bytes)) return nullptr;
    return decodeImage(bytes.data(), bytes.size(), path);
}
