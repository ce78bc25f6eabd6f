// interpreter/lexer.h: cuts the script text into tokens, one at a time.
// There is no token list: every reader calls readToken at programPos, and loops,
// calls and skipped blocks move programPos back and forth over the text.
//
// Line ends are CR LF; a lone LF counts as a whole line end wherever a CR LF
// would. A byte that starts no token (a "!" alone, "#", "_", ".", a byte above
// 127, a control byte) is a syntax error, so no reader meets it twice. A token
// longer than maxTokenLength bytes is a syntax error too.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interpreter/state.h"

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

// The "[" of an index is stored in tokenText as this code, next to those
// above, so that the evaluator's one test for an operator after an operand
// also catches a "[" after a value that is no array.
constexpr char IndexOpen = 7;

// The NULs that must follow a text past its end: the lexer reads runs of
// blanks and of name bytes 16 bytes at a time.
constexpr size_t textPadding = 16;

// Points the lexer at a text of `length` bytes, followed by textPadding
// NULs, and at its start. With indexBrackets, "[" and "]" are delimiters and
// tokens of their own ("[" as IndexOpen); without, they are read as they
// always were: a "[" or "]" that starts a token is a syntax error, and one
// inside a name or a number is one of its bytes.
void setProgramText(const char* text, size_t length, bool indexBrackets = false);
// Whether a NUL-terminated text has a "[" outside string literals, comments
// and character constants: a text without one is read without brackets, as
// it always was, so that arrays change nothing of it.
bool hasIndexBrackets(const char* text);

// The readers of a token at p, one for each value of p's first byte. A
// variable, loaded at each read: the table's own address, a constant, would be
// kept in a register through a caller's loop, one more register for the
// caller to save and restore.
using TokenReader = TokenKind (*)(const char* p);
extern const TokenReader* tokenReaderOfFirstByte;

#ifdef VOK_COUNT_TOKEN_READS
// Only the build of the interpreter for bench's vok_token_counts calls these,
// which that program defines: after each token read, with where the read
// started, and after each put-back.
void countTokenRead(const char* from);
void countPutBack();
#endif

// Reads the token at programPos into the token state and moves past it.
// A blank line, or a byte that a reader must handle itself, gives the empty
// token (Punct, empty text) without moving; the end of the text gives the empty
// token with keywordCode EndOfText, every time. Inline, so that a read is one
// call through the table, not a call and then a jump through it.
inline TokenKind readToken() {
    const char* p = interp.lexer.programPos;
    TokenKind kind = tokenReaderOfFirstByte[static_cast<unsigned char>(*p)](p);
#ifdef VOK_COUNT_TOKEN_READS
    countTokenRead(p);
#endif
    return kind;
}
// Moves programPos back by tokenLength; the token state stays as it is.
void putBackToken();
// Where the next readToken would begin its token (past blanks, one line end and
// comments), without reading it.
const char* nextTokenStart();
// Reads the token that putBackToken has just put back again, exactly as
// readToken would. Only right after putBackToken: a token whose text is as long
// as its source (not empty, not a string literal) is then simply passed again,
// since the token state still holds it.
void rereadToken();
struct Keyword {
    const char* name;  // lower case
    int8_t code;
};
struct KeywordList {
    const Keyword* entries;
    size_t count;
};
// Every keyword with its code, for the tools that list the language's words.
KeywordList keywordTable();

// Turns `text` to lower case in place and gives its keyword code, or 0.
int8_t findKeyword(char* text);
bool isDelimiterChar(unsigned char byte);

// Called with the apostrophe of a character constant just read: gives the byte
// after it as a signed 8-bit value and moves past the closing apostrophe.
// Error 14 when the closing apostrophe is missing. Readers that pass over text
// without evaluating it call it too, so that the byte inside is never a token.
int32_t readCharConstant();

// readToken for a reader that passes over text without evaluating it: a
// character constant is passed over whole, apostrophes included.
TokenKind passOverToken();
// The same for the token just read.
void passOverReadToken();

// True when the current token's text is the single character c.
inline bool tokenIs(char c) { return interp.lexer.tokenLength == 1 && interp.lexer.tokenText[0] == c; }
