// scene/image_guard.h: image files to surfaces, in bounded time and memory.
//
// The image library decodes whatever bytes it is given, and several of its
// decoders take a declared size on trust, allocate for it or read past the end
// of the data. So the file is read once (a regular file of bounded size), its
// format recognised from its first bytes as the library would, its header
// checked against what a texture can hold and what the decoder survives, and
// only then decoded, from memory, by that format's own decoder.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Largest side and largest pixel count of an image that is decoded: no texture
// here is larger, and the window shows 640 × 480.
constexpr int64_t maxImageSide = 16384;
constexpr int64_t maxImagePixels = int64_t{1} << 26;
// Largest image file that is read: a picture of maxImagePixels, uncompressed
// at four bytes a pixel, with room for its headers.
constexpr size_t maxImageFileBytes = (size_t{1} << 28) + (size_t{1} << 20);

// The whole regular file at path, read once, or false with SDL's error text
// saying why: the library's own text for a file that does not open.
bool readImageFile(const std::string& path, std::string& bytes);
// The image in the file at path as a surface, or null with SDL's error text
// saying why. A file that does not open gives the library's own text for it.
SDL_Surface* loadImageSurface(const std::string& path);

// The image in `bytes` as a surface, or null with SDL's error text set. `name`
// matters only for a file with no signature the library knows: as a name
// ending in ".tga" it is read as TGA, the one format without one.
SDL_Surface* decodeImage(const unsigned char* bytes, size_t size, const std::string& name);
