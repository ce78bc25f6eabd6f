// interpreter/words.h: eight bytes of text read as one number, the same on
// every machine, for the hashes and comparisons that take names a word at a
// time.
#pragma once
#include <cstdint>
#include <cstring>

// The 8 bytes at p as a little-endian word: byte 0 is the lowest, so that
// masking the low bytes keeps a name's first bytes whatever the byte order.
inline uint64_t eightBytesAt(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// Stores the low byte of `word` at p, the next one after it, and so on: the
// inverse of eightBytesAt for four bytes.
inline void storeFourBytesAt(char* p, uint32_t word) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap32(word);
#endif
    std::memcpy(p, &word, sizeof word);
}
