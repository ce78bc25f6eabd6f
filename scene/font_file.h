// scene/font_file.h: fonts opened from files read as scripts and pictures are.
//
// The font library reads a font's file on demand for as long as the font is
// open, and opening the path itself would wait for ever on a FIFO. So the file
// is read whole, once, by the reader of regular files of bounded size, and the
// font reads from those bytes, which stay with it.
#pragma once
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Largest font file that is read: beyond the largest fonts of whole scripts.
constexpr size_t maxFontFileBytes = size_t{64} << 20;

// The font in the file at path at that point size, or null when the file does
// not open, is no regular file, is larger than maxFontFileBytes or holds no
// font. `bytes` gets the file, which the font reads from: keep it until the
// font is closed.
TTF_Font* openFontFile(const std::string& path, int32_t size, std::unique_ptr<std::string>& bytes);
