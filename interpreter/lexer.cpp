#include "interpreter/lexer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "interpreter/errors.h"
#include "interpreter/words.h"

// Runs of blanks and of name bytes are read 16 bytes at a time where the
// processor has SSE2; elsewhere, or built with VOK_PORTABLE_LEXER, byte by
// byte. Both give the same tokens and the same bytes in tokenText.
#if defined(__SSE2__) && !defined(VOK_PORTABLE_LEXER)
#define VOK_LEXER_SSE2 1
#include <emmintrin.h>
#else
#define VOK_LEXER_SSE2 0
#endif

// The parts of the interpreter's state that this file works on.
static LexerState& lexer = interp.lexer;

namespace {

// What a byte is when a read is at it: something to pass over first (the
// classes up to ClassSlash), or the start of a token.
enum ByteClass : uint8_t {
    ClassNothing,  // no token: a syntax error
    ClassBlank,
    ClassReturn,
    ClassLineFeed,
    ClassSlash,  // a "/", or the start of a comment
    ClassEnd,
    ClassBrace,
    ClassLess,
    ClassGreater,
    ClassEquals,
    ClassBang,
    ClassSingle,  // a one-character token
    ClassQuote,
    ClassDigit,
    ClassLetter,
    ClassIndexOpen,  // a "[", where the text's brackets are tokens
};

struct ByteTables {
    uint8_t klass[256];
    bool delimiter[256];  // ends a name or a number
    char lower[256];      // A to Z as a to z, every other byte as it is
#if VOK_LEXER_SSE2
    // Row n: n bytes of ones, then zeros, the mask of a short word's text.
    // Here, so that a short word's reader reaches it and the delimiters from
    // one address.
    alignas(16) uint8_t prefix[16][16];
#endif
};

// With `brackets`, "[" and "]" are delimiters and tokens of their own; without,
// a "[" starts no token and both stick to a word as any other byte does.
constexpr ByteTables makeByteTables(bool brackets) {
    ByteTables t{};
    for (int c = 0; c < 256; ++c) t.lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* c = " !;,+-<>'/*%^=()\t\r\n"; *c; ++c) t.delimiter[static_cast<unsigned char>(*c)] = true;
    t.delimiter[0] = true;
    for (int c = '0'; c <= '9'; ++c) t.klass[c] = ClassDigit;
    for (int c = 'a'; c <= 'z'; ++c) t.klass[c] = t.klass[c - 'a' + 'A'] = ClassLetter;
    for (const char* c = "+-*^%;(),'"; *c; ++c) t.klass[static_cast<unsigned char>(*c)] = ClassSingle;
    t.klass[' '] = t.klass['\t'] = ClassBlank;
    t.klass['\r'] = ClassReturn;
    t.klass['\n'] = ClassLineFeed;
    t.klass['/'] = ClassSlash;
    t.klass[0] = ClassEnd;
    t.klass['{'] = t.klass['}'] = ClassBrace;
    t.klass['<'] = ClassLess;
    t.klass['>'] = ClassGreater;
    t.klass['='] = ClassEquals;
    t.klass['!'] = ClassBang;
    t.klass['"'] = ClassQuote;
    if (brackets) {
        t.delimiter['['] = t.delimiter[']'] = true;
        t.klass['['] = ClassIndexOpen;
        t.klass[']'] = ClassSingle;
    }
#if VOK_LEXER_SSE2
    for (int n = 0; n < 16; ++n)
        for (int i = 0; i < n; ++i) t.prefix[n][i] = 0xFF;
#endif
    return t;
}

template <bool brackets>
constexpr ByteTables byteTablesOf = makeByteTables(brackets);
// What does not depend on the brackets (the lower case, the classes of the
// other bytes), and the classic delimiters.
constexpr const ByteTables& byteTables = byteTablesOf<false>;

inline unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }

// Keywords are found by a perfect hash of their bytes read as one
// little-endian word (eightBytesAt): one slot, one comparison of two words.

constexpr Keyword keywords[] = {
    {"if", KeywordIf},     {"else", KeywordElse}, {"for", KeywordFor},       {"do", KeywordDo},   {"while", KeywordWhile},
    {"char", KeywordChar}, {"int", KeywordInt},   {"return", KeywordReturn}, {"end", KeywordEnd},
};

constexpr size_t longestKeyword = 7;  // below 8: a keyword is one word
constexpr unsigned keywordSlotBits = 5;

constexpr uint64_t wordOf(const char* name) {
    uint64_t word = 0;
    for (int i = 0; name[i]; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    return word;
}

constexpr unsigned slotOf(uint64_t word, uint64_t multiplier) {
    return static_cast<unsigned>((word * multiplier) >> (64 - keywordSlotBits));
}

struct KeywordHash {
    // Bit n of an entry is set when a keyword of n bytes starts with that
    // byte: most names are told from every keyword by this alone. Sixteen
    // bits, so that a name shorter than 16 bytes needs no test of its length.
    uint16_t lengthsByFirst[256];
    uint64_t multiplier;
    uint64_t word[1 << keywordSlotBits];  // 0 for a free slot: no keyword is empty
    int8_t code[1 << keywordSlotBits];
};

// Tries multipliers until one gives every keyword a slot of its own.
constexpr KeywordHash makeKeywordHash() {
    for (uint64_t candidate = 0x9E3779B97F4A7C15ull;; candidate += 0x632BE59BD9B4E01Aull) {
        KeywordHash hash{};
        hash.multiplier = candidate;
        bool perfect = true;
        for (const Keyword& keyword : keywords) {
            size_t length = 0;
            while (keyword.name[length]) ++length;
            hash.lengthsByFirst[static_cast<unsigned char>(keyword.name[0])] |= static_cast<uint16_t>(1u << length);
            unsigned slot = slotOf(wordOf(keyword.name), candidate);
            perfect = perfect && !hash.word[slot];
            hash.word[slot] = wordOf(keyword.name);
            hash.code[slot] = keyword.code;
        }
        if (perfect) return hash;
    }
}

constexpr KeywordHash keywordHash = makeKeywordHash();

// Whether a name of `length` lower-case bytes, below 16, spells a keyword,
// and if so its slot; `word` holds its first 8 bytes and zeros past its end.
inline bool isShortKeyword(uint64_t word, size_t length, unsigned& slot) {
    if (!(keywordHash.lengthsByFirst[word & 0xFF] >> length & 1)) return false;
    slot = slotOf(word, keywordHash.multiplier);
    return keywordHash.word[slot] == word;
}

// The keyword that such a name spells, or KeywordNone.
inline int8_t shortKeywordOf(uint64_t word, size_t length) {
    unsigned slot;
    return isShortKeyword(word, length, slot) ? keywordHash.code[slot] : static_cast<int8_t>(KeywordNone);
}

// The same for a name of any length.
inline int8_t keywordOf(uint64_t word, size_t length) {
    return length > longestKeyword ? static_cast<int8_t>(KeywordNone) : shortKeywordOf(word, length);
}

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

#if VOK_LEXER_SSE2

// Runs of blanks and of the bytes of names are read 16 bytes at a time: bit i
// of a mask is set where byte i of the 16 is one of them.
inline __m128i sixteenBytesAt(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The bytes in [low, low + count): b + 128 - low, as a signed byte, is then
// below count - 128.
inline __m128i inRange(__m128i bytes, char low, char count) {
    __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - low)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(count - 128)));
}

// The bytes outside [low, low + count), told by the top bit alone: b moved so
// that the range ends at 127, as a signed byte, and added to count - 128 with
// saturation, is below 0 for them. Where a run ends is then the first set bit
// of their mask, with no inverting, and both constants are second operands,
// read from memory without a copy to a register first.
inline __m128i outOfRange(__m128i bytes, char low, char count) {
    __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - low - count)));
    return _mm_adds_epi8(moved, _mm_set1_epi8(static_cast<char>(count - 128)));
}

inline unsigned maskOf(__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

inline unsigned blankMask(const char* p) {
    __m128i bytes = sixteenBytesAt(p);
    return maskOf(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
}

// Bytes that are neither a letter of either case nor a digit.
inline unsigned otherThanLetterOrDigitMask(const char* p) {
    __m128i bytes = sixteenBytesAt(p);
    __m128i notLetter = outOfRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26);
    return maskOf(_mm_and_si128(notLetter, outOfRange(bytes, '0', 10)));
}

// The first byte whose bit is clear in the 16-bit mask.
inline size_t firstClear(unsigned mask) { return static_cast<size_t>(__builtin_ctz(~mask)); }

// Sixteen bytes with A to Z lowered.
inline __m128i lowered(__m128i bytes) {
    __m128i upper = inRange(bytes, 'A', 26);
    return _mm_or_si128(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
}

// The end of a run of blanks, 16 bytes at a time; the NULs after the text
// end every run.
inline const char* blankRunEnd(const char* p) {
    for (;; p += 16)
        if (unsigned mask = blankMask(p); mask != 0xFFFF) return p + firstClear(mask);
}

// The first byte from p on that is no letter and no digit.
inline const char* letterOrDigitRunEnd(const char* p) {
    for (;; p += 16)
        if (unsigned mask = otherThanLetterOrDigitMask(p)) return p + __builtin_ctz(mask);
}

// The first closing quote, line end or NUL from p on.
inline const char* stringEnd(const char* p) {
    for (;; p += 16) {
        __m128i bytes = sixteenBytesAt(p);
        __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
        ends = _mm_or_si128(ends, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
        if (unsigned mask = maskOf(_mm_or_si128(ends, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))))
            return p + __builtin_ctz(mask);
    }
}

#else

inline const char* stringEnd(const char* p) {
    while (*p != '"' && *p != '\r' && *p != '\n' && *p != '\0') ++p;
    return p;
}

inline const char* blankRunEnd(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

// Letters and digits are no delimiters: wordEnd's byte loop passes them.
inline const char* letterOrDigitRunEnd(const char* p) { return p; }

#endif

// One or two blanks are passed byte by byte, a longer run (an indentation)
// by blankRunEnd.
const char* skipBlanks(const char* p) {
    if (!isBlank(p[0])) return p;
    if (!isBlank(p[1])) return p + 1;
    return blankRunEnd(p + 2);
}

// Skips blanks, at most one line end with the blanks after it, and comments,
// after each of which the same starts over.
const char* skipToTokenStart(const char* p) {
    for (;;) {
        p = skipBlanks(p);
        if (*p == '\r') {
            ++p;
            if (*p == '\n') ++p;
            p = skipBlanks(p);
        } else if (*p == '\n') {
            p = skipBlanks(p + 1);
        }
        if (p[0] != '/' || (p[1] != '*' && p[1] != '/')) return p;
        if (p[1] == '*') {
            const char* close = std::strstr(p + 2, "*/");
            p = close ? close + 2 : lexer.programEnd;
        } else {
            const char* lineFeed = std::strchr(p + 2, '\n');
            p = lineFeed ? lineFeed + 1 : lexer.programEnd;
        }
    }
}

// The end of the run of bytes that make a name or a number, from `p` on: a
// delimiter at once (a name of one byte), else the run of letters and digits
// and any other byte that is no delimiter one by one.
template <bool brackets>
inline const char* wordEnd(const char* p) {
    if (byteTablesOf<brackets>.delimiter[byteAt(p)]) return p;
    p = letterOrDigitRunEnd(p);
    while (!byteTablesOf<brackets>.delimiter[byteAt(p)]) ++p;
    return p;
}

// A read that fails leaves the empty token.
[[noreturn, gnu::noinline]] void failAt(const char* p) {
    lexer.tokenKind = TokenKind::Punct;
    lexer.keywordCode = KeywordNone;
    lexer.tokenText[0] = '\0';
    lexer.tokenLength = 0;
    lexer.programPos = p;
    reportError(ErrorSyntax);
}

[[noreturn]] void failTooLong(const char* tokenStart) { failAt(tokenStart + maxTokenLength); }

static_assert(offsetof(LexerState, tokenKind) == offsetof(LexerState, tokenLength) + 2 &&
                  offsetof(LexerState, keywordCode) == offsetof(LexerState, tokenLength) + 3,
              "the length, kind and keyword of a token are four bytes side by side");

// The length, kind and keyword are stored as one word: a length that is not
// a constant is then one sum away from it, where three stores took it.
inline TokenKind setToken(TokenKind kind, int8_t keyword, size_t length, const char* end) {
    uint32_t kindField = static_cast<uint32_t>(kind), keywordField = static_cast<uint8_t>(keyword);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    uint32_t fields = static_cast<uint32_t>(length) << 16 | kindField << 8 | keywordField;
#else
    uint32_t fields = static_cast<uint32_t>(length) + (kindField << 16) + (keywordField << 24);
#endif
    std::memcpy(reinterpret_cast<char*>(&lexer) + offsetof(LexerState, tokenLength), &fields, sizeof fields);
    lexer.programPos = end;
    return kind;
}

// One or two bytes of text and the NUL after them, in one store.
inline void setShortText(char first, char second) {
    storeFourBytesAt(lexer.tokenText, static_cast<unsigned char>(first) | static_cast<uint32_t>(static_cast<unsigned char>(second)) << 8);
}

// The readers of a token that starts at p, one for each kind of first byte.
// readToken jumps to them through a table indexed by that byte (tableReader),
// so that readToken itself keeps no registers.

inline TokenKind readSingle(TokenKind kind, const char* p) {
    setShortText(*p, '\0');
    return setToken(kind, KeywordNone, 1, p + 1);
}

[[gnu::always_inline]] inline TokenKind readPunct(const char* p) { return readSingle(TokenKind::Punct, p); }

[[gnu::always_inline]] inline TokenKind readBrace(const char* p) { return readSingle(TokenKind::Brace, p); }

// A token of one byte read by a reader of that byte alone, whose text is then
// a constant store.
template <char byte>
[[gnu::always_inline]] inline TokenKind readThisByte(const char* p) {
    setShortText(byte, '\0');
    return setToken(byteTables.klass[static_cast<unsigned char>(byte)] == ClassBrace ? TokenKind::Brace : TokenKind::Punct,
                    KeywordNone, 1, p + 1);
}

// A two-character operator keeps its code twice, so that its text is as long
// as its source.
inline TokenKind setOperator(RelationalCode code, size_t length, const char* p) {
    setShortText(code, length == 2 ? static_cast<char>(code) : '\0');
    return setToken(TokenKind::Punct, KeywordNone, length, p + length);
}

inline TokenKind readRelational(const char* p, RelationalCode alone, RelationalCode withEquals) {
    return p[1] == '=' ? setOperator(withEquals, 2, p) : setOperator(alone, 1, p);
}

[[gnu::always_inline]] inline TokenKind readLess(const char* p) { return readRelational(p, RelationalLess, RelationalLessEqual); }

[[gnu::always_inline]] inline TokenKind readGreater(const char* p) {
    return readRelational(p, RelationalGreater, RelationalGreaterEqual);
}

[[gnu::always_inline]] inline TokenKind readEquals(const char* p) {
    return p[1] == '=' ? setOperator(RelationalEqual, 2, p) : readPunct(p);
}

[[gnu::always_inline]] inline TokenKind readBang(const char* p) {
    if (p[1] != '=') failAt(p);
    return setOperator(RelationalNotEqual, 2, p);
}

inline TokenKind readEmpty(const char* p, int8_t keyword) {
    lexer.tokenText[0] = '\0';
    return setToken(TokenKind::Punct, keyword, 0, p);
}

[[gnu::always_inline]] inline TokenKind readEndOfText(const char* p) { return readEmpty(p, EndOfText); }

// A blank line: the empty token; the next read skips this line end.
[[gnu::always_inline]] inline TokenKind readBlankLine(const char* p) { return readEmpty(p, KeywordNone); }

[[noreturn]] inline TokenKind readNothing(const char* p) { failAt(p); }


static_assert((maxTokenLength + 1) % 16 == 0, "a token's text is copied in blocks of 16 bytes");

// Names and numbers: the bytes up to the first delimiter, copied 16 at a time,
// a name lowered as it is copied. The block with the end of the token gets
// zeros from there on, its NUL among them, so that the 8 bytes a reader loads
// from the token's start come from one store (the processor passes them on at
// once, which it cannot from a wide store and a byte stored into it). Gives
// the first 8 bytes stored, as eightBytesAt reads them.
#if VOK_LEXER_SSE2
template <bool lower>
[[gnu::always_inline]] inline uint64_t copyWord(const char* p, size_t length) {
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i first = _mm_setzero_si128();
    for (size_t copied = 0; copied <= length; copied += 16) {
        __m128i bytes = sixteenBytesAt(p + copied);
        if (lower) bytes = lowered(bytes);
        size_t left = length - copied;
        if (left < 16) bytes = _mm_and_si128(bytes, _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(left))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lexer.tokenText + copied), bytes);
        if (copied == 0) first = bytes;
    }
    return static_cast<uint64_t>(_mm_cvtsi128_si64(first));
}
#else
template <bool lower>
inline uint64_t copyWord(const char* p, size_t length) {
    for (size_t i = 0; i < length; ++i) lexer.tokenText[i] = lower ? byteTables.lower[byteAt(p + i)] : p[i];
    std::memset(lexer.tokenText + length, 0, (length / 16 + 1) * 16 - length);
    return eightBytesAt(lexer.tokenText);
}
#endif

[[gnu::always_inline]] inline TokenKind readStringLiteral(const char* quote) {
    const char* text = quote + 1;
    const char* q = stringEnd(text);
    size_t length = static_cast<size_t>(q - text);
    if (length > maxTokenLength) failTooLong(text);
    if (*q != '"') failAt(q);
    copyWord<false>(text, length);
    return setToken(TokenKind::String, KeywordNone, length, q + 1);
}

template <bool brackets>
[[gnu::noinline]] TokenKind readAnyNumber(const char* p) {
    size_t length = static_cast<size_t>(wordEnd<brackets>(p + 1) - p);
    if (length > maxTokenLength) failTooLong(p);
    copyWord<false>(p, length);
    return setToken(TokenKind::Number, KeywordNone, length, p + length);
}

template <bool brackets>
[[gnu::noinline]] TokenKind readAnyName(const char* p) {
    size_t length = static_cast<size_t>(wordEnd<brackets>(p + 1) - p);
    if (length > maxTokenLength) failTooLong(p);
    int8_t keyword = keywordOf(copyWord<true>(p, length), length);
    return setToken(keyword ? TokenKind::Keyword : TokenKind::Name, keyword, length, p + length);
}

#if VOK_LEXER_SSE2

// The length of a word that readShortWord has read, below 16, and its first
// 8 bytes as stored.
struct ShortWord {
    size_t length;
    uint64_t head;
};

// The run of clear bits from bit 0 of a 16-bit mask, at most 15 long, as a
// size_t, so that the word's end is one sum for both the test of the byte
// there and the reading position.
inline size_t runLength(unsigned mask) {
    return static_cast<size_t>(__builtin_ctzll(static_cast<uint64_t>(mask) | 0x8000));
}

// Most names and numbers are letters and digits only and end within 16 bytes
// at a delimiter: one load of 16 bytes then gives their end and their text.
// Setting bit 5 of a letter lowers it and leaves a digit as it is. Whether the
// word at p is such a word; if so, it is in tokenText with zeros after it.
// Byte 15 counts as the end of the run, so that a longer run ends at no
// delimiter and is left to the general reader.
template <bool name, bool brackets>
[[gnu::always_inline]] inline bool readShortWord(const char* p, ShortWord& word) {
    const ByteTables& tables = byteTablesOf<brackets>;
    __m128i bytes = sixteenBytesAt(p);
    __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    // Most names are letters only and most numbers digits only: their run is
    // looked for first, that of both only when it ends at no delimiter.
    word.length = runLength(maskOf(name ? outOfRange(folded, 'a', 26) : outOfRange(bytes, '0', 10)));
    if (!tables.delimiter[byteAt(p + word.length)]) {
        word.length = runLength(maskOf(_mm_and_si128(outOfRange(folded, 'a', 26), outOfRange(bytes, '0', 10))));
        if (!tables.delimiter[byteAt(p + word.length)]) return false;
    }
    __m128i text = _mm_and_si128(name ? folded : bytes,
                                 _mm_load_si128(reinterpret_cast<const __m128i*>(tables.prefix[word.length])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lexer.tokenText), text);
    word.head = static_cast<uint64_t>(_mm_cvtsi128_si64(text));
    return true;
}

#endif

// A name or number of one byte is told by the delimiter after it, at once.
template <bool brackets>
inline bool oneByteWord(const char* p) { return byteTablesOf<brackets>.delimiter[byteAt(p + 1)]; }

// A function of its own, so that its token is set with constant stores.
[[gnu::noinline]] TokenKind readOneByteName(const char* p) {
    setShortText(byteTables.lower[byteAt(p)], '\0');
    return setToken(TokenKind::Name, KeywordNone, 1, p + 1);
}

template <bool brackets>
[[gnu::always_inline]] inline TokenKind readNumber(const char* p) {
    if (oneByteWord<brackets>(p)) return readSingle(TokenKind::Number, p);
#if VOK_LEXER_SSE2
    ShortWord word;
    if (readShortWord<false, brackets>(p, word)) return setToken(TokenKind::Number, KeywordNone, word.length, p + word.length);
#endif
    return readAnyNumber<brackets>(p);
}

// A word whose first letter starts a keyword.
template <bool brackets>
[[gnu::always_inline]] inline TokenKind readNameOrKeyword(const char* p) {
    if (oneByteWord<brackets>(p)) return readOneByteName(p);
#if VOK_LEXER_SSE2
    ShortWord word;
    if (readShortWord<true, brackets>(p, word)) {
        // Told by the slot, not by the code found there, which is never
        // KeywordNone in a slot that a keyword fills.
        if (unsigned slot; isShortKeyword(word.head, word.length, slot))
            return setToken(TokenKind::Keyword, keywordHash.code[slot], word.length, p + word.length);
        return setToken(TokenKind::Name, KeywordNone, word.length, p + word.length);
    }
#endif
    return readAnyName<brackets>(p);
}

// A word whose first letter starts no keyword.
template <bool brackets>
[[gnu::always_inline]] inline TokenKind readName(const char* p) {
    if (oneByteWord<brackets>(p)) return readOneByteName(p);
#if VOK_LEXER_SSE2
    ShortWord word;
    if (readShortWord<true, brackets>(p, word)) return setToken(TokenKind::Name, KeywordNone, word.length, p + word.length);
#endif
    return readAnyName<brackets>(p);
}

// The readers below come in two sets, one for each way of reading brackets
// (makeByteTables): the set of a text is its reader table's, and every
// reader goes on in the tables of its own set.
template <bool brackets>
inline TokenKind readAfterSkip(const char* p);
template <bool brackets>
inline TokenKind readAfterReturn(const char* p);
template <bool brackets>
inline TokenKind readAfterLineFeed(const char* p);
template <bool brackets>
TokenKind readAfterBlank(const char* p);
template <bool brackets>
TokenKind readAfterIndentation(const char* p);

// What a table holds: a function of its own that reads with `read` at
// p + skip. Past a single blank, skip is 1, so that the blank's offset goes
// into the reader's addresses and passing it costs the jump to the reader
// alone.
template <TokenKind (*read)(const char*), size_t skip>
[[gnu::noinline]] TokenKind tableReader(const char* p) {
    return read(p + skip);
}

// The "[" of an index, stored as its code (lexer.h).
[[gnu::always_inline]] inline TokenKind readIndexOpen(const char* p) {
    setShortText(IndexOpen, '\0');
    return setToken(TokenKind::Punct, KeywordNone, 1, p + 1);
}

// The reader of a token by its first byte's class, once the bytes to pass over
// in front of it are passed: a "/" there is no comment, a line end ends a
// blank line.
template <size_t skip, bool brackets>
constexpr TokenReader readerOfClass[ClassIndexOpen + 1] = {
    tableReader<readNothing, skip>,
    tableReader<readNothing, skip>,
    tableReader<readBlankLine, skip>,
    tableReader<readBlankLine, skip>,
    tableReader<readPunct, skip>,
    tableReader<readEndOfText, skip>,
    tableReader<readBrace, skip>,
    tableReader<readLess, skip>,
    tableReader<readGreater, skip>,
    tableReader<readEquals, skip>,
    tableReader<readBang, skip>,
    tableReader<readPunct, skip>,
    tableReader<readStringLiteral, skip>,
    tableReader<readNumber<brackets>, skip>,
    tableReader<readNameOrKeyword<brackets>, skip>,
    tableReader<readIndexOpen, skip>,
};
static_assert(readerOfClass<0, false>[ClassIndexOpen] == tableReader<readIndexOpen, 0>, "a reader for every class");

// The one-byte tokens that have a reader each (readThisByte).
constexpr char bytesReadAlone[] = "+-*^%;(),'{}";

// Where c stands in bytesReadAlone, or -1.
constexpr int placeReadAlone(int c) {
    for (size_t i = 0; i + 1 < sizeof bytesReadAlone; ++i)
        if (c == static_cast<unsigned char>(bytesReadAlone[i])) return static_cast<int>(i);
    return -1;
}

// The reader of the byte at that place. Chosen by the place, not by testing a
// reader for null: a function's address is no constant to compare in a build
// with the sanitizers.
template <size_t skip, size_t... i>
constexpr TokenReader readerOfThisByte(int place, std::index_sequence<i...>) {
    TokenReader reader = nullptr;
    ((reader = place == static_cast<int>(i) ? tableReader<readThisByte<bytesReadAlone[i]>, skip> : reader), ...);
    return reader;
}

// The reader of a token whose first byte is c, at p + skip. A word whose first
// letter starts no keyword is read without the keyword test.
template <size_t skip, bool brackets>
constexpr TokenReader readerOfByte(int c) {
    uint8_t klass = byteTablesOf<brackets>.klass[c];
    bool startsKeyword = keywordHash.lengthsByFirst[static_cast<unsigned char>(byteTables.lower[c])] != 0;
    if (int place = placeReadAlone(c); place >= 0)
        return readerOfThisByte<skip>(place, std::make_index_sequence<sizeof bytesReadAlone - 1>());
    return klass == ClassLetter && !startsKeyword ? tableReader<readName<brackets>, skip>
                                                  : readerOfClass<skip, brackets>[klass];
}

// The same where c may be a byte to pass over first, which leads to the skip,
// but for a line end with the indentation after it, which is common enough in
// front of a token to be passed on its own.
template <size_t skip, bool brackets>
constexpr TokenReader readerPast(int c) {
    uint8_t klass = byteTables.klass[c];
    return klass == ClassReturn     ? tableReader<readAfterReturn<brackets>, skip>
           : klass == ClassLineFeed ? tableReader<readAfterLineFeed<brackets>, skip>
           : klass <= ClassSlash    ? tableReader<readAfterSkip<brackets>, skip>
                                    : readerOfByte<skip, brackets>(c);
}

struct ReaderTables {
    TokenReader first[256];         // at the reading position
    TokenReader afterBlank[256];    // past one blank
    TokenReader afterLineEnd[256];  // past one line end and spaces after it
    TokenReader afterSkip[256];     // past blanks, a line end and comments
};

// A single blank is common enough in front of a token to be passed on its own
// too. Past a line end, a "/" may start a comment, after which another line
// end may follow: that is the skip's. Past the skip, a "/" is no comment, and
// a line end, as past a line end, ends a blank line.
template <bool brackets>
constexpr ReaderTables makeReaderTables() {
    ReaderTables t{};
    for (int c = 0; c < 256; ++c) {
        uint8_t klass = byteTables.klass[c];
        t.first[c] = klass == ClassBlank ? readAfterBlank<brackets> : readerPast<0, brackets>(c);
        t.afterBlank[c] = readerPast<1, brackets>(c);
        t.afterLineEnd[c] = klass == ClassBlank   ? readAfterIndentation<brackets>
                            : klass == ClassSlash ? tableReader<readAfterSkip<brackets>, 0>
                                                  : readerOfByte<0, brackets>(c);
        t.afterSkip[c] = readerOfByte<0, brackets>(c);
    }
    return t;
}

template <bool brackets>
constexpr ReaderTables readerTables = makeReaderTables<brackets>();

template <bool brackets>
[[gnu::always_inline]] inline TokenKind readAfterSkip(const char* p) {
    p = skipToTokenStart(p);
    return readerTables<brackets>.afterSkip[byteAt(p)](p);
}

// The readers past one blank read from p + 1 themselves.
template <bool brackets>
[[gnu::noinline]] TokenKind readAfterBlank(const char* p) {
    return readerTables<brackets>.afterBlank[byteAt(p + 1)](p);
}

// The line end at p, whose bytes are `first` and `second` (a CR LF) or
// `first` alone (`second` a space), and the blanks after it, as
// skipToTokenStart passes them. Most indentations are short, passed together
// with the line end by one compare of 16 bytes with its bytes and spaces
// after them; a tab or a longer run leads on to readAfterIndentation.
template <bool brackets>
inline TokenKind readAfterLineEnd(const char* p, [[maybe_unused]] char first, char second) {
#if VOK_LEXER_SSE2
    const __m128i lineEndThenSpaces =
        _mm_setr_epi8(first, second, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ');
    p += firstClear(maskOf(_mm_cmpeq_epi8(sixteenBytesAt(p), lineEndThenSpaces)));
#else
    p += second == '\n' ? 2 : 1;
#endif
    return readerTables<brackets>.afterLineEnd[byteAt(p)](p);
}

template <bool brackets>
[[gnu::always_inline]] inline TokenKind readAfterReturn(const char* p) {
    return p[1] == '\n' ? readAfterLineEnd<brackets>(p, '\r', '\n') : readAfterLineEnd<brackets>(p, '\r', ' ');
}

template <bool brackets>
[[gnu::always_inline]] inline TokenKind readAfterLineFeed(const char* p) {
    return readAfterLineEnd<brackets>(p, '\n', ' ');
}

template <bool brackets>
[[gnu::noinline]] TokenKind readAfterIndentation(const char* p) {
    p = blankRunEnd(p);
    return readerTables<brackets>.afterLineEnd[byteAt(p)](p);
}

}  // namespace

const TokenReader* tokenReaderOfFirstByte = readerTables<false>.first;

void setProgramText(const char* text, size_t length, bool indexBrackets) {
    lexer.programStart = text;
    lexer.programEnd = text + length;
    lexer.programPos = text;
    lexer.indexBrackets = indexBrackets;
    tokenReaderOfFirstByte = indexBrackets ? readerTables<true>.first : readerTables<false>.first;
}

// The text as the classic lexer cuts it, from token start to token start; a
// byte that starts no token there is passed alone. Byte by byte, since the
// text need not have the lexer's padding after it.
bool hasIndexBrackets(const char* text) {
    const ByteTables& classic = byteTablesOf<false>;
    for (const char* p = text; *p;) {
        if (p[0] == '/' && (p[1] == '*' || p[1] == '/')) {
            const char* end = p[1] == '*' ? std::strstr(p + 2, "*/") : std::strchr(p + 2, '\n');
            if (!end) return false;
            p = end + (p[1] == '*' ? 2 : 1);
        } else if (*p == '"') {
            ++p;
            while (*p != '"' && *p != '\r' && *p != '\n' && *p != '\0') ++p;
            if (*p == '"') ++p;
        } else if (*p == '\'') {
            // A character constant: its byte is no token.
            p += p[1] == '\0' ? 1 : p[2] == '\'' ? 3 : 2;
        } else if (*p == '[') {
            return true;
        } else if (classic.klass[byteAt(p)] == ClassLetter || classic.klass[byteAt(p)] == ClassDigit) {
            for (++p; !classic.delimiter[byteAt(p)]; ++p)
                if (*p == '[') return true;
        } else {
            ++p;
        }
    }
    return false;
}

void putBackToken() {
    if (lexer.tokenLength <= static_cast<size_t>(lexer.programPos - lexer.programStart)) lexer.programPos -= lexer.tokenLength;
    else lexer.programPos = lexer.programStart;
#ifdef VOK_COUNT_TOKEN_READS
    countPutBack();
#endif
}

const char* nextTokenStart() { return skipToTokenStart(lexer.programPos); }

// Through the table, not readToken: the token counts (vok_token_counts) have
// never counted a read again as a read.
void rereadToken() {
    if (lexer.tokenLength > 0 && lexer.tokenKind != TokenKind::String)
        lexer.programPos += lexer.tokenLength;
    else
        tokenReaderOfFirstByte[byteAt(lexer.programPos)](lexer.programPos);
}

int8_t findKeyword(char* text) {
    size_t length = 0;
    for (; text[length]; ++length) text[length] = byteTables.lower[byteAt(text + length)];
    if (length == 0) return KeywordNone;
    char head[8] = {};
    std::memcpy(head, text, std::min(length, sizeof head));
    return keywordOf(eightBytesAt(head), length);
}

bool isDelimiterChar(unsigned char byte) { return byteTables.delimiter[byte]; }

KeywordList keywordTable() { return {keywords, std::size(keywords)}; }

int32_t readCharConstant() {
    const char* p = lexer.programPos;
    if (*p == '\0') reportError(ErrorClosingQuote);
    int32_t byte = byteAt(p);
    lexer.programPos = p + 1;
    if (*lexer.programPos != '\'') reportError(ErrorClosingQuote);
    lexer.programPos = p + 2;
    return byte < 128 ? byte : byte - 256;
}

void passOverReadToken() {
    if (lexer.tokenKind == TokenKind::Punct && tokenIs('\'')) readCharConstant();
}

TokenKind passOverToken() {
    readToken();
    passOverReadToken();
    return lexer.tokenKind;
}
