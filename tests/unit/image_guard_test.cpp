// Image bytes to surfaces: pictures of each kind still decode, headers that
// declare more than a texture holds or than the file has are refused before a
// decoder runs, and only a regular file of bounded size is read.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scene/image_guard.h"
#include "tests/support/special_files.h"

namespace {

std::string le(uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

std::string be(uint32_t value, int size) {
    std::string bytes = le(value, size);
    return std::string(bytes.rbegin(), bytes.rend());
}

// The bytes that a text of hexadecimal digits spells.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::string bmp(int32_t width, int32_t height) {
    const size_t rowSize = static_cast<size_t>((width * 3 + 3) / 4 * 4);
    const std::string pixels(rowSize * static_cast<size_t>(std::abs(height)), '\x7F');
    return "BM" + le(54 + pixels.size(), 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) + le(height, 4) +
           le(1, 2) + le(24, 2) + std::string(24, '\0') + pixels;
}

// A 2 x 2 GIF of four colours with codes of three bits, then four: `codes`
// after the clear, ending with the end code.
std::string gif(std::initializer_list<int> codes, int width = 2, int height = 2) {
    std::string data;
    uint32_t bits = 0;
    int count = 0, size = 3, next = 6;
    auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << count;
        for (count += size; count >= 8; count -= 8, bits >>= 8) data.push_back(static_cast<char>(bits & 0xFF));
    };
    put(4);
    bool first = true;
    for (int code : codes) {
        put(code);
        if (code == 4) {
            size = 3, next = 6, first = true;
            continue;
        }
        if (!first && ++next == 8) size = 4;
        first = false;
    }
    put(5);
    if (count) data.push_back(static_cast<char>(bits));
    return "GIF89a" + le(2, 2) + le(2, 2) + "\xF1" + std::string(2, '\0') +
           std::string("\0\0\0\xFF\0\0\0\xFF\0\0\0\xFF", 12) + "," + le(0, 4) + le(width, 2) + le(height, 2) +
           std::string(1, '\0') + "\x02" + std::string(1, static_cast<char>(data.size())) + data +
           std::string(1, '\0') + ";";
}

// A picture saved by the image library itself, as PNG or JPEG.
std::string saved(bool png) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 30, 30));
    std::string bytes(4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(png ? IMG_SavePNG_RW(surface, out, 0) : IMG_SaveJPG_RW(surface, out, 0, 90), 0) << SDL_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

struct Decoded {
    int width = 0, height = 0;
    std::string error;  // SDL's text when nothing was decoded
};

Decoded decode(const std::string& bytes, const std::string& name = "picture.bmp") {
    Decoded result;
    SDL_Surface* surface = decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), name);
    if (!surface) {
        result.error = SDL_GetError();
        return result;
    }
    result.width = surface->w;
    result.height = surface->h;
    SDL_FreeSurface(surface);
    return result;
}

std::string tga(uint16_t width, uint16_t height) {
    return std::string("\0\0\x02", 3) + std::string(9, '\0') + le(width, 2) + le(height, 2) + "\x18\x20" +
           std::string(size_t{3} * width * height, '\x40');
}

TEST(ImageGuard, PicturesOfEveryKindStillDecode) {
    const std::string png = saved(true), jpeg = saved(false);
    struct Case {
        const char* kind;
        std::string bytes;
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"BMP", bmp(3, 2), "a.bmp", 3, 2},
        {"BMP, top-down", bmp(3, -2), "a.bmp", 3, 2},
        {"PNG", png, "a.png", 3, 2},
        {"PNG, bytes after its end", png + "trailing", "a.png", 3, 2},
        {"JPEG", jpeg, "a.jpg", 3, 2},
        {"GIF", gif({0, 1, 2, 3}), "a.gif", 2, 2},
        // a code for the string being added, and a clear within the data
        {"GIF, codes of all kinds", gif({0, 6, 4, 1, 3}), "a.gif", 2, 2},
        {"PGM with a comment", "P5\n# made by hand\n3 2\n255\n" + std::string(6, '\x10'), "a.pgm", 3, 2},
        {"TGA, by its name", tga(3, 2), "a.TGA", 3, 2},
        {"QOI", "qoif" + be(1, 4) + be(1, 4) + "\x04" + std::string(1, '\0') + "\xFE\x10\x20\x30" +
                    std::string(7, '\0') + "\x01",
         "a", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Decoded decoded = decode(c.bytes, c.name);
        EXPECT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
    }
    // TGA has no signature: under another name the same bytes are no picture.
    EXPECT_EQ(decode(tga(3, 2), "a.bmp").error, "Unsupported image format");
}

// Every header is read where its decoder reads it, in the ways a decoder
// skips to it; each case declares a picture past a side of 16384 or past
// 2^26 pixels, in a file of a few bytes, and most decoders would allocate
// for it in full.
TEST(ImageGuard, HeadersDeclaringMoreThanATextureHoldsAreRefused) {
    std::string png = saved(true);
    png.replace(16, 8, be(20000, 4) + be(2, 4));
    png.replace(29, 4, be(crc32(png.substr(12, 17)), 4));
    std::string jpeg = saved(false);
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, be(9000, 2) + be(9000, 2));
    const std::string icon = le(0, 2) + le(1, 2) + le(1, 2) + std::string(8, '\0') + le(40, 4) + le(22, 4) +
                             le(40, 4) + le(20000, 4) + le(2 * 20000, 4) + le(1, 2) + le(32, 2) + std::string(24, '\0');
    const std::string lbm = "ILBMBMHD" + be(20, 4) + be(20000, 2) + be(20000, 2) + be(0, 4) + "\x08" +
                            std::string(11, '\0') + "BODY" + be(0, 4);
    const std::string tiff = "II*" + std::string(1, '\0') + le(8, 4) + le(2, 2) + le(256, 2) + le(3, 2) + le(1, 4) +
                             le(20000, 4) + le(257, 2) + le(4, 2) + le(1, 4) + le(10, 4) + le(0, 4);
    struct Case {
        const char* kind;
        std::string bytes;
        const char* name;
    };
    const Case cases[] = {
        {"BMP", bmp(1, 1).replace(18, 8, le(20000, 4) + le(20000, 4)), "a.bmp"},
        {"BMP, top-down", bmp(1, 1).replace(18, 8, le(9000, 4) + le(static_cast<uint32_t>(-9000), 4)), "a.bmp"},
        {"ICO", icon, "a.ico"},
        {"GIF", gif({0, 1, 2, 3}, 60000, 2), "a.gif"},
        {"PNG", png, "a.png"},
        {"JPEG", jpeg, "a.jpg"},
        {"PGM, digits ended by any byte", "P5 20000x20000 255\n", "a.pgm"},
        {"PPM, comments", "P6 #\n 60000\t# size\n2 255\n", "a.ppm"},
        {"TGA", tga(1, 1).replace(12, 4, le(16384, 2) + le(32769, 2)), "a.tga"},
        {"PCX", "\x0A\x05\x01\x08" + le(0, 4) + le(59999, 2) + le(59999, 2) + std::string(53, '\0') + "\x01" +
                    le(60000, 2) + std::string(60, '\0'),
         "a.pcx"},
        {"PCX, corners read as signed",
         "\x0A\x05\x01\x08" + le(static_cast<uint16_t>(-10000), 2) + le(static_cast<uint16_t>(-10000), 2) +
             le(10000, 2) + le(10000, 2) + std::string(53, '\0') + "\x01" + le(20002, 2) + std::string(60, '\0'),
         "a.pcx"},
        {"TIFF", tiff, "a.tif"},
        {"WEBP, extended header",
         "RIFF" + le(30, 4) + "WEBPVP8X" + le(10, 4) + std::string(4, '\0') + le(19999, 3) + le(18999, 3), "a.webp"},
        {"QOI", "qoif" + be(20000, 4) + be(19000, 4) + "\x04" + std::string(1, '\0'), "a.qoi"},
        {"XV", "P7 332\n#XVVERSION:\r\n#END_OF_COMMENTS\r\n\r60000 60000 255\n", "a.xv"},
        {"XV, a height that wraps to 20000 as an int", "P7 332\n#END_OF_COMMENTS\n3\f-4294947296\n", "a.xv"},
        {"LBM", "FORM" + be(static_cast<uint32_t>(lbm.size()), 4) + lbm, "a.lbm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(decode(c.bytes, c.name).error, "Out of memory");
    }
}

// At the end of the file the decoder reads the last chunk header again: one
// before the image data that runs past the end repeated for ever. A file cut
// after its image data still loads, as it did.
TEST(ImageGuard, PngChunksBeforeTheImageDataMustLieWithinTheFile) {
    const std::string png = saved(true);
    EXPECT_EQ(decode(png.substr(0, 33) + be(1 << 20, 4) + "cHRM" + std::string(32, '\0')).error,
              "Error reading from datastream");
    for (size_t cut : {1, 6, 12}) {
        SCOPED_TRACE(cut);
        const Decoded decoded = decode(png.substr(0, png.size() - cut));
        EXPECT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.width, 3);
    }
}

// The GIF decoder follows its string table until a string ends; codes that
// make a loop of it overran its stack.
// A 100 x 100 GIF whose codes of 9 bits and more are all zeros, in sub-blocks
// of `length` bytes.
std::string gifOfZeros(size_t length, size_t blocks) {
    std::string data;
    for (size_t i = 0; i < blocks; ++i) data += std::string(1, static_cast<char>(length)) + std::string(length, '\0');
    return "GIF89a" + le(100, 2) + le(100, 2) + std::string(3, '\0') + "," + le(0, 4) + le(100, 2) + le(100, 2) +
           std::string(1, '\0') + "\x08" + data + std::string(1, '\0') + ";";
}

// The decoder reads its codes its own way: from a sub-block of one byte, a
// code of more bits reads on into what was left in its buffer before, and so
// a run of such codes reaches past the buffer's end. The codes are checked as
// it reads them.
TEST(ImageGuard, GifCodesThatLoopTheStringTableAreRefused) {
    struct Case {
        const char* kind;
        std::string bytes;
    };
    const Case cases[] = {
        {"a short sub-block whose code reads on into stale bytes (found by the fuzzer)",
         fromHex("4749463839610200fe676970002c000000020100010101090102020000010101010101317606202a7e087e677e087e087e"
                 "7667087e7e087e67087e7e087e3c737667087e7e087e67087e7e087e767e7e087e7e087e")},
        {"codes read from past the decoder's buffer", gifOfZeros(1, 3000)},
        {"a code past the next string", gif({0, 7})},
        {"a first code naming no string", gif({6, 0})},
        {"two clears in a row", gif({0, 4, 4, 1})},
        {"a code size past the table",
         std::string("GIF89a\x01\0\x01\0\0\0\0,", 14) + le(0, 4) + le(1, 2) + le(1, 2) + std::string(1, '\0') +
             "\x0C\x01" + std::string(2, '\0') + ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(decode(c.bytes).error, "invalid LWZ data");
    }
    EXPECT_EQ(decode(gifOfZeros(255, 30)).width, 100);
}

// After an image of no pixels the decoder reads on from within its data: an
// image hidden there must not be decoded, the next real one is.
TEST(ImageGuard, AGifImageOfNoPixelsIsPassedOver) {
    const std::string twoByTwo = gif({0, 1, 2, 3});
    const std::string image = twoByTwo.substr(25, twoByTwo.size() - 26);  // from ',' to the empty sub-block
    const std::string hidden = "," + le(0, 4) + le(60000, 2) + le(60000, 2) + std::string(1, '\0') + "\x02\x01\x44";
    std::string empty = image;
    empty.replace(5, 4, le(2, 2) + le(0, 2));
    empty.replace(11, std::string::npos, std::string(1, static_cast<char>(hidden.size())) + hidden + '\0');
    const std::string header = twoByTwo.substr(0, 25);
    const Decoded next = decode(header + empty + image + ";");
    EXPECT_EQ(next.error, "");
    EXPECT_EQ(next.width, 2);
    EXPECT_EQ(decode(header + empty + ";").width, 0);  // no picture at all
}

std::string lbmChunk(const std::string& tag, const std::string& data) { return tag + be(data.size(), 4) + data; }

// The header of an uncompressed picture of `planes` bit planes.
std::string lbmHeader(uint16_t width, uint16_t height, unsigned planes) {
    return lbmChunk("BMHD", be(width, 2) + be(height, 2) + be(0, 4) + std::string(1, static_cast<char>(planes)) +
                                std::string(3, '\0') + be(0, 2) + "\x01\x01" + be(width, 2) + be(height, 2));
}

std::string lbm(const std::string& chunks) { return "FORM" + be(chunks.size() + 4, 4) + "ILBM" + chunks; }

// The body of such a picture: each line of each plane in words of 16 pixels.
std::string lbmBody(unsigned planes, unsigned rows = 1, unsigned width = 16) {
    return lbmChunk("BODY", std::string(size_t{(width + 15) / 16 * 2} * planes * rows, '\x55'));
}

// With more than 8 bit planes the LBM decoder wrote a colour map past the
// end of its palette; such a map is refused, the same map beside 8 planes and
// 24 planes without one still load.
TEST(ImageGuard, AnLbmColourMapBesideMoreThan8BitPlanesIsRefused) {
    const std::string colorMap = lbmChunk("CMAP", std::string(6, '\x7f'));
    for (unsigned planes : {14u, 24u, 255u}) {
        SCOPED_TRACE(planes);
        EXPECT_EQ(decode(lbm(lbmHeader(16, 1, planes) + colorMap + lbmBody(planes)), "a.lbm").error,
                  "colormap size is too large");
    }
    EXPECT_EQ(decode(lbm(lbmHeader(16, 1, 8) + colorMap + lbmBody(8)), "a.lbm").width, 16);
    EXPECT_EQ(decode(lbm(lbmHeader(16, 1, 24) + lbmBody(24)), "a.lbm").width, 16);
}

// The chunks are followed as the decoder follows them, not as their lengths
// say: it pads a length in 32 bits, so that 0xFFFFFFFF skips nothing, and of
// a view mode chunk it reads 4 bytes and skips no more, whatever its length.
// A header and a colour map it meets that way count, and the last ones count.
TEST(ImageGuard, LbmChunksAreWalkedAsTheDecoderWalksThem) {
    const std::string colorMap = lbmChunk("CMAP", std::string(6, '\0'));
    auto behindJunk = [&](uint16_t width, uint16_t height, unsigned planes) {
        return lbm("JUNK" + be(0xFFFFFFFF, 4) + lbmHeader(width, height, planes) + colorMap + lbmBody(planes, height, width));
    };
    const std::string hidden = lbmHeader(16, 1, 9);
    const std::string viewMode = lbmChunk("CAMG", be(0, 4) + hidden);
    const std::string holdAndModify = lbmChunk("CAMG", be(0x800, 4));
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // null: it decodes
    };
    const Case cases[] = {
        {"9 planes behind a length of 0xFFFFFFFF", behindJunk(64, 4, 9), "colormap size is too large"},
        {"16 planes so", behindJunk(64, 4, 16), "colormap size is too large"},
        {"24 planes so", behindJunk(64, 4, 24), "colormap size is too large"},
        {"640 x 100 so", behindJunk(640, 100, 9), "colormap size is too large"},
        {"8 planes so", behindJunk(64, 4, 8), nullptr},
        {"too large so", behindJunk(16384, 16384, 1), "Out of memory"},
        {"a header within a view mode chunk", lbm(lbmHeader(16, 1, 8) + viewMode + colorMap + lbmBody(9)),
         "colormap size is too large"},
        {"a header after it", lbm(viewMode + lbmHeader(16, 1, 8) + colorMap + lbmBody(8)), nullptr},
        {"a width that rounds up past the largest picture", lbm(lbmHeader(16380, 4097, 1) + lbmBody(1)),
         "Out of memory"},
        {"hold and modify of 6 planes", lbm(lbmHeader(16, 1, 6) + holdAndModify + colorMap + lbmBody(6)), nullptr},
        {"hold and modify of 12 planes", lbm(lbmHeader(16, 1, 12) + holdAndModify + colorMap + lbmBody(12)),
         "colormap size is too large"},
        {"hold and modify of 1 plane", lbm(lbmHeader(16, 1, 1) + holdAndModify + lbmBody(1)),
         "colormap size is too large"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Decoded decoded = decode(test.bytes, "a.lbm");
        EXPECT_EQ(decoded.error, test.error ? test.error : "");
    }
}

TEST(ImageGuard, SvgXpmAndXcfAreNotDecoded) {
    for (const std::string& bytes :
         {std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\"></svg>"),
          std::string("/* XPM */\n\"1 1 1 1\",\n\"a c #FF0000\",\n\"b\"\n"),
          std::string("gimp xcf file") + std::string(1, '\0') + be(1, 4) + be(1, 4) + std::string(16, '\0')})
        EXPECT_EQ(decode(bytes).error, "Unsupported image format") << bytes.substr(0, 9);
}

struct ImageFiles : testing::Test {
    std::filesystem::path folder;
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vok-image-guard-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string load(const std::string& name) {
        SDL_Surface* surface = loadImageSurface((folder / name).string());
        SDL_FreeSurface(surface);
        return surface ? "" : SDL_GetError();
    }
};

TEST_F(ImageFiles, OnlyARegularFileOfBoundedSizeIsRead) {
    std::ofstream(folder / "a.bmp", std::ios::binary) << bmp(2, 2);
    EXPECT_EQ(load("a.bmp"), "");
    EXPECT_EQ(load("none.bmp"), "Couldn't open " + (folder / "none.bmp").string());
    if (makeFifo((folder / "fifo.bmp").string()))
        EXPECT_EQ(load("fifo.bmp"), "Unsupported image format");  // and no wait for a writer
    std::filesystem::create_directory(folder / "folder.bmp");
    EXPECT_EQ(load("folder.bmp"), "Unsupported image format");
    // A sparse file: nothing of it is read.
    std::ofstream(folder / "large.bmp", std::ios::binary) << bmp(2, 2);
    std::filesystem::resize_file(folder / "large.bmp", maxImageFileBytes + 1);
    EXPECT_EQ(load("large.bmp"), "Out of memory");
}

}  // namespace
