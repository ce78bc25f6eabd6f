#include "scene/image_formats.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "scene/image_guard.h"

namespace {

// SDL's own texts for the two faults the header checks find, so that a refused
// image reads like one its decoder refused.
constexpr char tooLarge[] = "Out of memory";
constexpr char cutShort[] = "Error reading from datastream";
// The GIF decoder's text for codes it cannot decode.
constexpr char badGifCodes[] = "invalid LWZ data";
// The LBM decoder's text for a colour map it cannot take.
constexpr char badColorMap[] = "colormap size is too large";

// Whether the four bytes at `at` are `tag`.
bool tagAt(const ImageBytes& bytes, size_t at, const char* tag) {
    for (size_t i = 0; i < 4; ++i)
        if (at + i >= bytes.size || bytes.data[at + i] != static_cast<unsigned char>(tag[i])) return false;
    return true;
}

bool isSpace(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(unsigned c) { return c >= '0' && c <= '9'; }

// Digits from `at` as a number that stops growing past any image side; -1
// when there is no digit.
int64_t readDigits(const ImageBytes& bytes, size_t& at) {
    if (!isDigit(bytes.byte(at)) || at >= bytes.size) return -1;
    int64_t number = 0;
    for (; at < bytes.size && isDigit(bytes.byte(at)); ++at)
        number = std::min<int64_t>(number * 10 + (bytes.byte(at) - '0'), int64_t{1} << 40);
    return number;
}

// A number as scanf's %d reads it within [at, end): spaces, a sign, digits.
// -1 for none or a negative one: the decoders refuse those themselves. One
// past the range of an int wraps there, to any value, so it reads as too
// large whatever its sign.
int64_t scanNumber(const ImageBytes& bytes, size_t& at, size_t end) {
    while (at < end && isSpace(bytes.byte(at))) ++at;
    const bool negative = at < end && bytes.byte(at) == '-';
    if (at < end && (bytes.byte(at) == '-' || bytes.byte(at) == '+')) ++at;
    const ImageBytes field{bytes.data, end};
    const int64_t number = readDigits(field, at);
    return negative && number <= INT32_MAX ? -1 : number;
}

const char* bmpRefusal(const ImageBytes& bytes) {
    if (bytes.le32(14) == 12) return sizeRefusal(bytes.le16(18), bytes.le16(20));
    int64_t height = static_cast<int32_t>(bytes.le32(22));
    return sizeRefusal(static_cast<int32_t>(bytes.le32(18)), height < 0 ? -height : height);
}

// Icons and cursors: every bitmap the directory names, as the decoder picks
// one of them by its colour count.
const char* iconRefusal(const ImageBytes& bytes) {
    const size_t count = bytes.le16(4);
    for (size_t entry = 6; entry < 6 + 16 * count && entry < bytes.size; entry += 16) {
        const size_t bitmap = bytes.le32(entry + 12);
        if (bytes.le32(bitmap) != 40) continue;
        // The bitmap's height counts its mask too.
        const int32_t height = static_cast<int32_t>(bytes.le32(bitmap + 8)) >> 1;
        if (const char* refusal = sizeRefusal(static_cast<int32_t>(bytes.le32(bitmap + 4)), height)) return refusal;
    }
    return nullptr;
}

const char* tgaRefusal(const ImageBytes& bytes) { return sizeRefusal(bytes.le16(12), bytes.le16(14)); }

// The GIF decoder's reader of codes, followed exactly, for the codes it reads
// are not always the ones the sub-blocks spell. It keeps the last two bytes of
// a sub-block, reads the next sub-block only when a code would reach the end
// of what it holds, and then reads the code whatever that sub-block gave: a
// code longer than a short sub-block and its two bytes reads on into what an
// earlier, longer sub-block left in the buffer, and each such code moves the
// reading on, so that a run of them reads past the end of the buffer. After
// an empty sub-block, or one cut short (whose bytes are still copied in), it
// reads no more codes.
struct GifCodeReader {
    const ImageBytes& bytes;
    size_t at;                         // the next sub-block's length
    unsigned char buffer[280] = {};    // as the decoder's, which starts as zeros
    size_t bit = 0, endBit = 0, end = 0;  // the next bit, where the bytes held end
    bool done = false;

    static constexpr int pastTheBuffer = -2;

    // The next code of `size` bits, -1 when no more are read, or pastTheBuffer.
    int next(int size) {
        if (bit + static_cast<size_t>(size) >= endBit) {
            if (done) return -1;
            buffer[0] = end >= 2 ? buffer[end - 2] : 0;
            buffer[1] = end >= 1 ? buffer[end - 1] : 0;
            size_t count = at < bytes.size ? bytes.byte(at) : 0;
            const size_t held = std::min(count, at < bytes.size ? bytes.size - at - 1 : 0);
            for (size_t i = 0; i < held; ++i) buffer[2 + i] = static_cast<unsigned char>(bytes.byte(at + 1 + i));
            if (held < count || count == 0) {
                count = 0;
                done = true;
            }
            at += 1 + count;
            end = 2 + count;
            bit = bit - endBit + 16;
            endBit = end * 8;
        }
        if (bit + static_cast<size_t>(size) > 8 * sizeof buffer) return pastTheBuffer;
        int code = 0;
        for (int i = 0; i < size; ++i, ++bit) code |= ((buffer[bit / 8] >> (bit % 8)) & 1) << i;
        return code;
    }
};

// Whether the LZW codes that start with the code size byte at `at` keep the
// GIF decoder's string table free of loops: each code names a string already
// there or the one being added. The decoder follows a loop until it overruns
// its stack. Its ways are followed exactly: a code grows when the table reaches
// its next power of two, and the code after a clear is taken for a pixel
// whatever it is, the end code too; one that names no string yet would add a
// string made of itself. Two clears in a row are refused: whether the decoder
// skips the second depends on where they stand; so are codes that it would
// read from past its buffer.
bool gifCodesAreSound(const ImageBytes& bytes, size_t at) {
    const int minimumSize = static_cast<int>(bytes.byte(at++));
    if (minimumSize > 11) return false;  // beyond the table of 4096 strings
    const int clear = 1 << minimumSize;
    int codeSize = minimumSize + 1, next = clear + 2, sizeLimit = 2 * clear;
    enum { Start, AfterClear, Running } state = Start;
    GifCodeReader reader{bytes, at};
    for (int code; (code = reader.next(codeSize)) != -1;) {
        if (code == GifCodeReader::pastTheBuffer) return false;
        if (code == clear) {
            if (state == AfterClear) return false;
            codeSize = minimumSize + 1;
            next = clear + 2;
            sizeLimit = 2 * clear;
            state = AfterClear;
        } else if (state != Running) {
            if (code >= clear + 2) return false;
            state = Running;
        } else if (code == clear + 1) {
            return true;
        } else if (code > next) {
            return false;
        } else if (next < 4096 && ++next >= sizeLimit && sizeLimit < 4096) {
            sizeLimit *= 2;
            ++codeSize;
        }
    }
    return true;
}

// The first image alone, rebuilt as a GIF of its own: the header, the colour
// table, the last graphic control before the image (its transparent colour),
// the image with the sub-blocks that are whole, and the end. The decoder skips
// any byte that starts no block, as done here, and an image of no pixels; but
// it may then go on from within that image's data, so such images and all
// that follows the first picture are left out of what it gets.
const char* gifRewrite(const ImageBytes& bytes, std::vector<unsigned char>& rewritten) {
    const unsigned screenFlags = bytes.byte(10);
    const size_t tableEnd = std::min(bytes.size, 13 + (screenFlags & 0x80 ? 3 * (size_t{2} << (screenFlags & 7)) : 0));
    // The end of the whole sub-blocks from `at`, where the empty one is or would be.
    auto wholeSubBlocks = [&](size_t at) {
        for (size_t length; at < bytes.size && (length = bytes.byte(at)) != 0 && at + 1 + length <= bytes.size;)
            at += 1 + length;
        return std::min(at, bytes.size);
    };
    size_t control = 0, controlEnd = 0;
    for (size_t at = tableEnd; at < bytes.size;) {
        const size_t start = at;
        const unsigned introducer = bytes.byte(at++);
        if (introducer == ';') break;
        if (introducer == '!') {
            const bool isControl = bytes.byte(at) == 0xF9;
            at = wholeSubBlocks(at + 1);
            if (bytes.byte(at) != 0 || at >= bytes.size) break;  // cut short: the decoder reads on to the end
            ++at;
            if (isControl) control = start, controlEnd = at;
        } else if (introducer == ',') {
            const uint32_t width = bytes.le16(at + 4), height = bytes.le16(at + 6);
            if (const char* refusal = sizeRefusal(width, height)) return refusal;
            const unsigned flags = bytes.byte(at + 8);
            at += 9;
            if (flags & 0x80) at += 3 * (size_t{2} << (flags & 7));
            // Cut before its code size: the decoder would read on into what
            // is put after the image.
            if (at >= bytes.size) break;
            const size_t end = wholeSubBlocks(at + 1);
            if (width == 0 || height == 0) {
                if (bytes.byte(end) != 0 || end >= bytes.size) break;
                at = end + 1;
                continue;
            }
            rewritten.assign(bytes.data, bytes.data + tableEnd);
            rewritten.insert(rewritten.end(), bytes.data + control, bytes.data + controlEnd);
            rewritten.insert(rewritten.end(), bytes.data + start, bytes.data + end);
            rewritten.push_back(0);
            rewritten.push_back(';');
            // The codes as the decoder gets them, up to the empty sub-block put after them.
            const size_t codeSize = tableEnd + (controlEnd - control) + (at - start);
            if (gifCodesAreSound(ImageBytes{rewritten.data(), rewritten.size()}, codeSize)) return nullptr;
            rewritten.clear();
            return badGifCodes;
        }
    }
    // No picture: the header and the end, for the decoder to say so.
    rewritten.assign(bytes.data, bytes.data + tableEnd);
    rewritten.push_back(';');
    return nullptr;
}

// The frame header's size; the decoder skips any byte between segments that
// starts no marker, and refuses a second frame header. Its whole-image
// buffers grow with the components too.
const char* jpegRefusal(const ImageBytes& bytes) {
    size_t at = 2;
    while (at + 4 <= bytes.size) {
        const unsigned marker = bytes.byte(at + 1);
        if (bytes.byte(at) != 0xFF || marker == 0xFF) {
            ++at;
        } else if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
        } else if (marker == 0xD9 || marker == 0xDA) {
            return nullptr;
        } else {
            const size_t length = bytes.be16(at + 2);
            if (length < 2) return nullptr;
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                const int64_t width = bytes.be16(at + 7), height = bytes.be16(at + 5);
                if (const char* refusal = sizeRefusal(width, height)) return refusal;
                return width * height * bytes.byte(at + 9) > 4 * maxImagePixels ? tooLarge : nullptr;
            }
            at += 2 + length;
        }
    }
    return nullptr;
}

// The chunks up to the bitmap body, walked step by step as the decoder walks
// them, for what it is left with: a chunk's length padded and less what was
// read of it in 32 bits (so that 0xFFFFFFFF skips nothing), a header read
// whole whatever its length, of a view mode chunk 4 bytes but all its length
// taken as read, a seek past the end stopping there, the last header and
// colour map the ones that count. Where a read falls short the decoder fails
// by itself, before it writes anything.
struct LbmChunks {
    bool complete = false;  // the body was reached
    uint32_t width = 0, height = 0, planes = 0;
    bool packed = false, colorMap = false, holdAndModify = false;
};

LbmChunks walkLbmChunks(const ImageBytes& bytes) {
    constexpr size_t headerLength = 20, largestColorMap = 3 * 256;
    LbmChunks chunks;
    chunks.packed = tagAt(bytes, 8, "PBM ");
    for (size_t at = 12;;) {
        if (at + 8 > bytes.size) return chunks;
        const size_t tag = at;
        uint32_t length = bytes.be32(at + 4), read = 0;
        at += 8;
        if (tagAt(bytes, tag, "BODY")) {
            chunks.complete = true;
            return chunks;
        }
        if (tagAt(bytes, tag, "BMHD")) {
            if (at + headerLength > bytes.size) return chunks;
            chunks.width = bytes.be16(at);
            chunks.height = bytes.be16(at + 2);
            chunks.planes = bytes.byte(at + 8);
            read = headerLength;
            at += headerLength;
        } else if (tagAt(bytes, tag, "CMAP")) {
            if (length > largestColorMap || length == 0 || at + length > bytes.size) return chunks;
            chunks.colorMap = length >= 3;
            read = length;
            at += length;
        } else if (tagAt(bytes, tag, "CAMG")) {
            if (at + 4 > bytes.size) return chunks;
            chunks.holdAndModify = chunks.holdAndModify || (bytes.be32(at) & 0x800);
            read = length;
            at += 4;
        }
        if (length & 1) ++length;
        length -= read;
        at = std::min<size_t>(at + length, bytes.size);
    }
}

// The size as the decoder makes it, its width rounded up to 16 pixels. A
// colour map beside more than 8 bit planes is refused, since the decoder then
// writes the map past the end of its palette (or, at 24 planes, into a
// picture that has none); so are hold-and-modify pictures of fewer than 2 or
// more than 10 planes, whose pixels the decoder looks up beyond its colour map.
const char* lbmRefusal(const ImageBytes& bytes) {
    const LbmChunks chunks = walkLbmChunks(bytes);
    if (!chunks.complete) return nullptr;
    if (const char* refusal = sizeRefusal((int64_t{chunks.width} + 15) & ~int64_t{15}, chunks.height))
        return refusal;
    if (chunks.packed) return nullptr;
    if (chunks.holdAndModify) return chunks.planes < 2 || chunks.planes > 10 ? badColorMap : nullptr;
    return chunks.colorMap && chunks.planes > 8 ? badColorMap : nullptr;
}

// The window's corners, which the decoder takes for signed numbers: a side is
// the larger of what they give read so and read unsigned.
const char* pcxRefusal(const ImageBytes& bytes) {
    auto side = [&](size_t low, size_t high) {
        const int64_t asUnsigned = int64_t{bytes.le16(high)} - bytes.le16(low) + 1;
        const int64_t asSigned =
            int64_t{static_cast<int16_t>(bytes.le16(high))} - static_cast<int16_t>(bytes.le16(low)) + 1;
        return std::max(asUnsigned, asSigned);
    };
    return sizeRefusal(side(4, 8), side(6, 10));
}

// The chunk lengths against the file. The library's reader gives the PNG
// decoder nothing for a read past the end, so the decoder reads the last chunk
// header again and again: an ancillary chunk before the image data that runs
// past the end repeats for ever. So each chunk up to the first image data must
// lie within the file; a file cut short from its image data on gets the end
// chunk after its last whole chunk, where the decoder stops for want of data
// if the rows are not complete.
const char* pngRewrite(const ImageBytes& bytes, std::vector<unsigned char>& rewritten) {
    bool imageData = false;
    size_t at = 8;
    while (bytes.size - std::min(bytes.size, at) >= 12) {
        const size_t length = bytes.be32(at);
        imageData = imageData || tagAt(bytes, at + 4, "IDAT");
        if (length > bytes.size - at - 12) break;
        if (at == 8 && tagAt(bytes, at + 4, "IHDR"))
            if (const char* refusal = sizeRefusal(bytes.be32(at + 8), bytes.be32(at + 12))) return refusal;
        if (tagAt(bytes, at + 4, "IEND")) return nullptr;
        at += 12 + length;
    }
    if (!imageData) return cutShort;
    static const unsigned char end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    rewritten.assign(bytes.data, bytes.data + at);
    rewritten.insert(rewritten.end(), std::begin(end), std::end(end));
    return nullptr;
}

// A number of the PNM header: spaces and comments ('#' to the end of the line)
// before it, as the decoder skips them, and after it one byte, whatever it is,
// which the decoder reads to see the digits end.
int64_t pnmNumber(const ImageBytes& bytes, size_t& at) {
    for (; at < bytes.size; ++at) {
        if (bytes.byte(at) == '#')
            while (at + 1 < bytes.size && bytes.byte(at) != '\n' && bytes.byte(at) != '\r') ++at;
        else if (!isSpace(bytes.byte(at)))
            break;
    }
    const int64_t number = readDigits(bytes, at);
    ++at;
    return number;
}

const char* pnmRefusal(const ImageBytes& bytes) {
    size_t at = 2;
    const int64_t width = pnmNumber(bytes, at);
    const int64_t height = pnmNumber(bytes, at);
    return sizeRefusal(width, height);
}

// The first entry of the first directory for each of the width and the
// height; the types an integer may have there.
const char* tiffRefusal(const ImageBytes& bytes) {
    const bool little = bytes.byte(0) == 'I';
    auto u16 = [&](size_t at) { return little ? bytes.le16(at) : bytes.be16(at); };
    auto u32 = [&](size_t at) { return little ? bytes.le32(at) : bytes.be32(at); };
    const size_t directory = u32(4);
    const size_t entries = u16(directory);
    int64_t width = 0, height = 0;
    for (size_t entry = directory + 2; entry < directory + 2 + 12 * entries && entry + 12 <= bytes.size; entry += 12) {
        const unsigned tag = u16(entry);
        if (tag != 256 && tag != 257) continue;
        int64_t value;
        switch (u16(entry + 2)) {
        case 1: case 6: value = bytes.byte(entry + 8); break;
        case 3: case 8: value = u16(entry + 8); break;
        case 4: case 9: value = u32(entry + 8); break;
        case 16: case 17: {
            // Eight bytes, which do not fit in the entry: they are elsewhere.
            const size_t at = u32(entry + 8);
            value = little ? (u32(at + 4) ? maxImageSide + 1 : u32(at)) : (u32(at) ? maxImageSide + 1 : u32(at + 4));
            break;
        }
        default: continue;
        }
        int64_t& side = tag == 256 ? width : height;
        side = std::max(side, value);
    }
    return sizeRefusal(width, height);
}

// Lines up to the one after the end of the comments, which holds the size.
// The decoder drops carriage returns and fails on a line of 1024 characters.
const char* xvRefusal(const ImageBytes& bytes) {
    std::string line;
    bool sizeLineNext = false;
    for (size_t at = 0, lines = 0; at < bytes.size; ++at) {
        const unsigned c = bytes.byte(at);
        if (c == '\r') continue;
        if (c != '\n') {
            line += static_cast<char>(c);
            if (line.size() >= 1024) return nullptr;
            continue;
        }
        if (sizeLineNext) {
            const ImageBytes text{reinterpret_cast<const unsigned char*>(line.data()), line.size()};
            size_t from = 0;
            const int64_t width = scanNumber(text, from, text.size), height = scanNumber(text, from, text.size);
            return sizeRefusal(width, height);
        }
        if (lines++ > 0 && line.compare(0, 9, "#BUILTIN:") == 0) return nullptr;
        sizeLineNext = lines > 1 && line.compare(0, 16, "#END_OF_COMMENTS") == 0;
        line.clear();
    }
    return nullptr;
}

// The first chunk: lossy, lossless or the extended header with the canvas.
const char* webpRefusal(const ImageBytes& bytes) {
    const size_t data = 20;
    if (tagAt(bytes, 12, "VP8 "))
        return sizeRefusal(bytes.le16(data + 6) & 0x3FFF, bytes.le16(data + 8) & 0x3FFF);
    if (tagAt(bytes, 12, "VP8L")) {
        const uint32_t bits = bytes.le32(data + 1);
        return sizeRefusal((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (tagAt(bytes, 12, "VP8X"))
        return sizeRefusal((bytes.le32(data + 4) & 0xFFFFFF) + 1, (bytes.le32(data + 7) & 0xFFFFFF) + 1);
    return nullptr;
}

const char* qoiRefusal(const ImageBytes& bytes) { return sizeRefusal(bytes.be32(4), bytes.be32(8)); }

// Formats that are not decoded at all. An SVG's size is known only once its
// whole text is parsed, and then from its shapes when the document gives none:
// there is no header to check it by. The XPM decoder crashes on a pixel that
// names no colour and reads past a colour line shorter than its key. The XCF
// decoder allocates whatever a length field of the file says.
const char* neverDecoded(const ImageBytes&) { return "Unsupported image format"; }

// In the library's order: a file that has two signatures is read as the first.
const ImageFormat tga{nullptr, IMG_LoadTGA_RW, tgaRefusal, nullptr};
const ImageFormat formats[] = {
    {IMG_isAVIF, IMG_LoadAVIF_RW, nullptr, nullptr},  // not built into the library here: it says so
    {IMG_isCUR, IMG_LoadCUR_RW, iconRefusal, nullptr},
    {IMG_isICO, IMG_LoadICO_RW, iconRefusal, nullptr},
    {IMG_isBMP, IMG_LoadBMP_RW, bmpRefusal, nullptr},
    {IMG_isGIF, IMG_LoadGIF_RW, nullptr, gifRewrite},
    {IMG_isJPG, IMG_LoadJPG_RW, jpegRefusal, nullptr},
    {IMG_isJXL, IMG_LoadJXL_RW, nullptr, nullptr},  // as AVIF
    {IMG_isLBM, IMG_LoadLBM_RW, lbmRefusal, nullptr},
    {IMG_isPCX, IMG_LoadPCX_RW, pcxRefusal, nullptr},
    {IMG_isPNG, IMG_LoadPNG_RW, nullptr, pngRewrite},
    {IMG_isPNM, IMG_LoadPNM_RW, pnmRefusal, nullptr},
    {IMG_isSVG, nullptr, neverDecoded, nullptr},
    {IMG_isTIF, IMG_LoadTIF_RW, tiffRefusal, nullptr},
    {IMG_isXCF, nullptr, neverDecoded, nullptr},
    {IMG_isXPM, nullptr, neverDecoded, nullptr},
    {IMG_isXV, IMG_LoadXV_RW, xvRefusal, nullptr},
    {IMG_isWEBP, IMG_LoadWEBP_RW, webpRefusal, nullptr},
    {IMG_isQOI, IMG_LoadQOI_RW, qoiRefusal, nullptr},
};

// The library takes the part of the name after its last dot for the type;
// TGA, having no signature, comes first when the type names it.
bool namedTga(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && SDL_strcasecmp(name.c_str() + dot + 1, "tga") == 0;
}

}  // namespace

const char* sizeRefusal(int64_t width, int64_t height) {
    if (width > maxImageSide || height > maxImageSide) return tooLarge;
    return width > 0 && height > 0 && width * height > maxImagePixels ? tooLarge : nullptr;
}

const ImageFormat* recogniseImageFormat(SDL_RWops* source, const std::string& name) {
    if (namedTga(name)) return &tga;
    for (const ImageFormat& format : formats)
        if (format.recognise(source)) return &format;
    return nullptr;
}
