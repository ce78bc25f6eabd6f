// interpreter/lexer.h: cuts the script text into tokens, one at a time.
// There is no token list: every reader calls readToken at programPos, and loops,
// calls and skipped blocks move programPos back and forth over the text.
#pragma once
#include <cstddef>
#include <cstdint>

enum class TokenKind : uint8_t { Punct = 0, Name = 1, Number = 2, Keyword = 3, String = 5, Brace = 6 };

// Keyword codes as keywordCode holds them; EndOfText is set at the end of the text.
enum KeywordCode : int8_t {
    KeywordNone = 0,
    KeywordChar = 1,
    KeywordInt = 2,
    KeywordIf = 3,
    KeywordElse = 4,
    KeywordFor = 5,
    KeywordDo = 6,
    KeywordWhile = 7,
    KeywordReturn = 9,
    EndOfText = 11,
    KeywordEnd = 12,
};

// Relational operators are stored in tokenText as these codes, a two-character
// operator twice, so that the text is as long as its source (putBackToken).
enum RelationalCode : char {
    RelationalLess = 1,
    RelationalLessEqual = 2,
    RelationalGreater = 3,
    RelationalGreaterEqual = 4,
    RelationalEqual = 5,
    RelationalNotEqual = 6,
};

constexpr int maxTokenLength = 79;

extern const char* programStart;  // first byte of the script text
extern const char* programEnd;    // the NUL that ends the text
extern const char* programPos;    // next unread byte
extern char tokenText[maxTokenLength + 1];  // the current token, NUL-terminated
extern size_t tokenLength;                  // bytes in tokenText
extern TokenKind tokenKind;
extern int8_t keywordCode;  // the keyword's code, EndOfText at the end, else 0

// Points the lexer at a NUL-terminated text of `length` bytes and at its start.
void setProgramText(const char* text, size_t length);

TokenKind readToken();
void putBackToken();
int8_t findKeyword(char* text);
bool isDelimiterChar(unsigned char byte);

// True when the current token's text is the single character c.
inline bool tokenIs(char c) { return tokenLength == 1 && tokenText[0] == c; }
