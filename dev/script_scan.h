// dev/script_scan.h: the script text cut into tokens with their places, for the
// checks of vok-dev. It cuts where the interpreter's lexer cuts (the same
// delimiters, braces that stick to words, one line end passed over between two
// tokens) but never fails: a byte that starts no token becomes a token of its
// own, and a string or character constant left open is marked so. In a text
// with a "[" outside strings and comments, "[" and "]" are tokens (Punct), as
// the lexer reads them there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// End stands at the end of the text, after the last token.
enum class ScanKind : uint8_t { Word, Number, Char, String, Punct, Brace, Bad, End };

struct ScanToken {
    ScanKind kind;
    size_t start;      // offset of its first byte
    size_t length;     // bytes it takes in the text
    std::string text;  // a word in lower case, a string without its quotes, else as written
    // Blank lines right before it as the interpreter reads them: each is an
    // empty token to a reader, met at `blankAt`.
    int blankLines = 0;
    size_t blankAt = 0;
    bool unclosed = false;  // a string or character constant without its closing mark

    bool is(std::string_view word) const { return (kind == ScanKind::Word || kind == ScanKind::Punct || kind == ScanKind::Brace) && text == word; }
    size_t end() const { return start + length; }
};

// The tokens of `text` up to its first NUL byte, where the interpreter's
// reading ends too, and last an End token at the end of the text (with the
// blank lines before it).
std::vector<ScanToken> scanScript(std::string_view text);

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
