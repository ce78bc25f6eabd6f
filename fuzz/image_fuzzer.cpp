// fuzz/image_fuzzer.cpp: libFuzzer target over image files. The bytes take the
// way of every picture, sprite and selection frame: the format recognised, its
// header checked, the decoder run to a surface; no renderer is needed for that.
//
// The first byte stands for the file's name, which matters for TGA alone (the
// one format known by name): odd for "image.tga", even for "image.bmp". The
// rest is the file.
#include <cstddef>
#include <cstdint>

#include "scene/image_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SDL_Surface* surface = decodeImage(data + 1, size - 1, (data[0] & 1) ? "image.tga" : "image.bmp");
    SDL_FreeSurface(surface);
    return 0;
}
