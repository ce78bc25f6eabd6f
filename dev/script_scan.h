// dev/script_scan.h: the script text cut into tokens with their places, for the
// checks of vok-dev. It cuts where the interpreter's lexer cuts (the same
// delimiters, braces that stick to words, one line end passed over between two
// tokens) but never fails: a byte that starts no token becomes a token of its
// own, and a string or character constant left open is marked so.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// End stands at the end of the text, after the last token.
enum class ScanKind : uint8_t { Word, Number, Char, String, Punct, Brace, Bad, End };

// 24 bytes, as a script of short statements has a token every two bytes or so
// and a whole script's tokens are kept at once.
struct ScanToken {
    const char* textStart;  // of text(): in the scanned text, or in its lower-case copy for a word
    uint32_t start;         // offset of its first byte
    uint32_t length;        // bytes it takes in the text
    // Blank lines right before it as the interpreter reads them: each is an
    // empty token to a reader, met at `blankAt`. Counted up to 65535.
    uint32_t blankAt;
    uint16_t blankLines;
    ScanKind kind;
    bool unclosed;  // a string or character constant without its closing mark

    // A word in lower case, a string without its quotes, else as written.
    std::string_view view() const { return {textStart, textLength()}; }
    std::string text() const { return std::string(view()); }
    bool is(std::string_view word) const { return (kind == ScanKind::Word || kind == ScanKind::Punct || kind == ScanKind::Brace) && view() == word; }
    size_t end() const { return size_t(start) + length; }

private:
    size_t textLength() const {
        if (kind == ScanKind::String) return length - 1 - (unclosed ? 0 : 1);
        return length;
    }
};

// The tokens of a text and the lower-case copy that its words' texts are in.
// The tokens point into the text too, which must outlive them.
struct ScannedScript {
    std::unique_ptr<char[]> lowerCase;
    std::vector<ScanToken> tokens;
};

// The tokens of `text` up to its first NUL byte, where the interpreter's
// reading ends too, and last an End token at the end of the text (with the
// blank lines before it). A longer text than maxScannedBytes (far more than
// a script may have) is scanned up to there, so that an offset times 2 fits
// in 32 bits.
constexpr size_t maxScannedBytes = (size_t(1) << 31) - 1;
ScannedScript scanScript(std::string_view text);

// The bytes of `text` that the interpreter reads: up to the first NUL.
std::string_view readableText(std::string_view text);

struct TextPlace {
    int line;    // from 1
    int column;  // from 1, in bytes
    std::string sourceLine;  // without its line end
};
// The lines of a text, for finding the place of many offsets in it.
struct TextLines {
    std::string_view text;
    std::vector<size_t> starts;  // the offset where each line begins
    explicit TextLines(std::string_view whole);
    // The place of the byte at `offset` (the end of the text is a place too).
    TextPlace placeOf(size_t offset) const;
};
