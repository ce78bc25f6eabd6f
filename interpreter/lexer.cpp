#include "interpreter/lexer.h"

#include <cstring>

#include "interpreter/errors.h"

const char* programStart = "";
const char* programEnd = programStart;
const char* programPos = programStart;
char tokenText[maxTokenLength + 1];
size_t tokenLength = 0;
TokenKind tokenKind = TokenKind::Punct;
int8_t keywordCode = 0;

namespace {

struct KeywordEntry {
    char name[20];
    int8_t code;
};

// Searched in this order; the entry with the empty name ends the table.
constexpr KeywordEntry keywordTable[] = {
    {"if", KeywordIf},         {"else", KeywordElse}, {"for", KeywordFor},
    {"do", KeywordDo},         {"while", KeywordWhile}, {"char", KeywordChar},
    {"int", KeywordInt},       {"return", KeywordReturn}, {"end", KeywordEnd},
    {"", KeywordNone},
};

// Every word read is looked up, so the table is reached through an index by
// length and first letter, which no two keywords share (checked below): one
// candidate, compared whole.
constexpr size_t longestKeyword = 6;

struct KeywordIndex {
    int8_t entry[longestKeyword + 1][26];  // into keywordTable, or -1
    bool unique;                           // no two keywords share a slot
};

constexpr KeywordIndex makeKeywordIndex() {
    KeywordIndex index{};
    index.unique = true;
    for (auto& byLength : index.entry)
        for (int8_t& entry : byLength) entry = -1;
    for (int8_t i = 0; keywordTable[i].name[0]; ++i) {
        size_t length = 0;
        while (keywordTable[i].name[length]) ++length;
        if (length > longestKeyword) index.unique = false;
        else {
            int8_t& entry = index.entry[length][keywordTable[i].name[0] - 'a'];
            if (entry >= 0) index.unique = false;
            entry = i;
        }
    }
    return index;
}

constexpr KeywordIndex keywordIndex = makeKeywordIndex();
static_assert(keywordIndex.unique, "each keyword needs a slot of its own");

// What a byte starts when a token begins at it.
enum StartClass : uint8_t {
    StartNothing,  // no token: a syntax error
    StartReturn,
    StartLineFeed,
    StartEnd,
    StartBrace,
    StartLess,
    StartGreater,
    StartEquals,
    StartBang,
    StartSingle,  // a one-character token
    StartQuote,
    StartDigit,
    StartLetter,
};

struct ByteTables {
    uint8_t start[256];
    bool delimiter[256];
    char lower[256];  // A to Z as a to z, every other byte as it is
};

constexpr ByteTables makeByteTables() {
    ByteTables t{};
    for (int c = 0; c < 256; ++c) t.lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* c = " !;,+-<>'/*%^=()\t\r\n"; *c; ++c) t.delimiter[static_cast<unsigned char>(*c)] = true;
    t.delimiter[0] = true;
    for (int c = '0'; c <= '9'; ++c) t.start[c] = StartDigit;
    for (int c = 'a'; c <= 'z'; ++c) t.start[c] = t.start[c - 'a' + 'A'] = StartLetter;
    for (const char* c = "+-*^/%;(),'"; *c; ++c) t.start[static_cast<unsigned char>(*c)] = StartSingle;
    t.start['\r'] = StartReturn;
    t.start['\n'] = StartLineFeed;
    t.start[0] = StartEnd;
    t.start['{'] = t.start['}'] = StartBrace;
    t.start['<'] = StartLess;
    t.start['>'] = StartGreater;
    t.start['='] = StartEquals;
    t.start['!'] = StartBang;
    t.start['"'] = StartQuote;
    return t;
}

constexpr ByteTables byteTables = makeByteTables();

inline unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }

const char* skipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

// Skips blanks, at most one line end with the blanks after it, and comments,
// after each of which the same starts over.
[[gnu::always_inline]] inline const char* skipToTokenStart(const char* p) {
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
            p = close ? close + 2 : programEnd;
        } else {
            const char* lineFeed = std::strchr(p + 2, '\n');
            p = lineFeed ? lineFeed + 1 : programEnd;
        }
    }
}

// The end of the run of bytes that make a name or a number.
const char* wordEnd(const char* p) {
    while (!byteTables.delimiter[byteAt(p)]) ++p;
    return p;
}

[[noreturn]] void failTooLong(const char* tokenStart) {
    programPos = tokenStart + maxTokenLength;
    reportError(ErrorSyntax);
}

void setOperator(RelationalCode code, size_t length, const char* p) {
    tokenText[0] = tokenText[1] = code;  // a two-character operator keeps its code twice
    tokenText[length] = '\0';
    tokenLength = length;
    programPos = p + length;
}

void setSingle(const char* p) {
    tokenText[0] = *p;
    tokenText[1] = '\0';
    tokenLength = 1;
    programPos = p + 1;
}

void readStringLiteral(const char* quote) {
    const char* text = quote + 1;
    const char* q = text;
    while (*q != '"' && *q != '\r' && *q != '\n' && *q != '\0') ++q;
    size_t length = static_cast<size_t>(q - text);
    if (length > maxTokenLength) failTooLong(text);
    if (*q != '"') {
        programPos = q;
        reportError(ErrorSyntax);
    }
    std::memcpy(tokenText, text, length);
    tokenText[length] = '\0';
    tokenLength = length;
    tokenKind = TokenKind::String;
    programPos = q + 1;
}

void readNumber(const char* p) {
    const char* end = wordEnd(p);
    size_t length = static_cast<size_t>(end - p);
    if (length > maxTokenLength) failTooLong(p);
    std::memcpy(tokenText, p, length);
    tokenText[length] = '\0';
    tokenLength = length;
    tokenKind = TokenKind::Number;
    programPos = end;
}

int8_t lookUpKeyword(const char* text, size_t length) {
    if (length == 0 || length > longestKeyword || text[0] < 'a' || text[0] > 'z') return KeywordNone;
    int8_t entry = keywordIndex.entry[length][text[0] - 'a'];
    if (entry < 0 || std::memcmp(keywordTable[entry].name, text, length) != 0) return KeywordNone;
    return keywordTable[entry].code;
}

// The bytes up to the first delimiter, lowered as they are copied.
void readWord(const char* p) {
    size_t length = 0;
    for (unsigned char c; !byteTables.delimiter[c = byteAt(p + length)]; ++length) {
        if (length == maxTokenLength) failTooLong(p);
        tokenText[length] = byteTables.lower[c];
    }
    tokenText[length] = '\0';
    tokenLength = length;
    programPos = p + length;
    keywordCode = lookUpKeyword(tokenText, length);
    tokenKind = keywordCode ? TokenKind::Keyword : TokenKind::Name;
}

}  // namespace

void setProgramText(const char* text, size_t length) {
    programStart = text;
    programEnd = text + length;
    programPos = text;
}

TokenKind readToken() {
    tokenKind = TokenKind::Punct;
    keywordCode = KeywordNone;
    tokenText[0] = '\0';
    tokenLength = 0;

    const char* p = skipToTokenStart(programPos);
    switch (byteTables.start[byteAt(p)]) {
    case StartEnd:
        keywordCode = EndOfText;
        programPos = p;
        break;
    case StartBrace:
        setSingle(p);
        tokenKind = TokenKind::Brace;
        break;
    case StartLess:
        if (p[1] == '=') setOperator(RelationalLessEqual, 2, p);
        else setOperator(RelationalLess, 1, p);
        break;
    case StartGreater:
        if (p[1] == '=') setOperator(RelationalGreaterEqual, 2, p);
        else setOperator(RelationalGreater, 1, p);
        break;
    case StartEquals:
        if (p[1] == '=') setOperator(RelationalEqual, 2, p);
        else setSingle(p);
        break;
    case StartBang:
        if (p[1] != '=') {
            programPos = p;
            reportError(ErrorSyntax);
        }
        setOperator(RelationalNotEqual, 2, p);
        break;
    case StartSingle:
        setSingle(p);
        break;
    case StartQuote:
        readStringLiteral(p);
        break;
    case StartDigit:
        readNumber(p);
        break;
    case StartLetter:
        readWord(p);
        break;
    case StartReturn:
    case StartLineFeed:
        // A blank line: the empty token; the next read skips this line end.
        programPos = p;
        break;
    default:
        programPos = p;
        reportError(ErrorSyntax);
    }
    return tokenKind;
}

void putBackToken() {
    if (tokenLength <= static_cast<size_t>(programPos - programStart)) programPos -= tokenLength;
    else programPos = programStart;
}

const char* nextTokenStart() { return skipToTokenStart(programPos); }

void rereadToken() {
    if (tokenLength > 0 && tokenKind != TokenKind::String)
        programPos += tokenLength;
    else
        readToken();
}

int8_t findKeyword(char* text) {
    size_t length = 0;
    for (; text[length]; ++length) text[length] = byteTables.lower[byteAt(text + length)];
    return lookUpKeyword(text, length);
}

bool isDelimiterChar(unsigned char byte) { return byteTables.delimiter[byte]; }

int32_t readCharConstant() {
    const char* p = programPos;
    if (*p == '\0') reportError(ErrorClosingQuote);
    int32_t byte = byteAt(p);
    programPos = p + 1;
    if (*programPos != '\'') reportError(ErrorClosingQuote);
    programPos = p + 2;
    return byte < 128 ? byte : byte - 256;
}

TokenKind passOverToken() {
    if (readToken() == TokenKind::Punct && tokenIs('\'')) readCharConstant();
    return tokenKind;
}
