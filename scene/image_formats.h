// scene/image_formats.h: the image formats the library reads, in the order it
// tries their signatures, each with the look at its header that comes before
// its decoder.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Image bytes read as the decoders read them: a field past the end reads as
// zero, as a short read leaves it.
struct ImageBytes {
    const unsigned char* data;
    size_t size;
    unsigned byte(size_t at) const { return at < size ? data[at] : 0; }
    uint32_t le16(size_t at) const { return byte(at) | byte(at + 1) << 8; }
    uint32_t be16(size_t at) const { return byte(at) << 8 | byte(at + 1); }
    uint32_t le32(size_t at) const { return le16(at) | le16(at + 2) << 16; }
    uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
};

struct ImageFormat {
    int (*recognise)(SDL_RWops* source);  // the library's signature test; null for TGA
    SDL_Surface* (*decode)(SDL_RWops* source);  // null for a format never decoded
    // Why the bytes must not reach the decoder (SDL's error text for it), or
    // null when they may.
    const char* (*refusal)(const ImageBytes& bytes);
    // For a format whose decoder misreads some bytes that a picture may hold:
    // the refusal as above, or null with the bytes the decoder gets instead put
    // in `rewritten` (left empty: the bytes as they are).
    const char* (*rewrite)(const ImageBytes& bytes, std::vector<unsigned char>& rewritten);
};

// The format the library reads the bytes in `source` as, or null for none.
const ImageFormat* recogniseImageFormat(SDL_RWops* source, const std::string& name);

// The refusal for an image of width × height that no texture holds, or null.
const char* sizeRefusal(int64_t width, int64_t height);
