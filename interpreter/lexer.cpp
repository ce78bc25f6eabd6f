#include "interpreter/lexer.h"

#include <cstring>

#include "interpreter/errors.h"

// The parts of the interpreter's state that this file works on.
static LexerState& lexer = interp.lexer;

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
            p = close ? close + 2 : lexer.programEnd;
        } else {
            const char* lineFeed = std::strchr(p + 2, '\n');
            p = lineFeed ? lineFeed + 1 : lexer.programEnd;
        }
    }
}

// The end of the run of bytes that make a name or a number.
const char* wordEnd(const char* p) {
    while (!byteTables.delimiter[byteAt(p)]) ++p;
    return p;
}

[[noreturn]] void failTooLong(const char* tokenStart) {
    lexer.programPos = tokenStart + maxTokenLength;
    reportError(ErrorSyntax);
}

void setOperator(RelationalCode code, size_t length, const char* p) {
    lexer.tokenText[0] = lexer.tokenText[1] = code;  // a two-character operator keeps its code twice
    lexer.tokenText[length] = '\0';
    lexer.tokenLength = length;
    lexer.programPos = p + length;
}

void setSingle(const char* p) {
    lexer.tokenText[0] = *p;
    lexer.tokenText[1] = '\0';
    lexer.tokenLength = 1;
    lexer.programPos = p + 1;
}

void readStringLiteral(const char* quote) {
    const char* text = quote + 1;
    const char* q = text;
    while (*q != '"' && *q != '\r' && *q != '\n' && *q != '\0') ++q;
    size_t length = static_cast<size_t>(q - text);
    if (length > maxTokenLength) failTooLong(text);
    if (*q != '"') {
        lexer.programPos = q;
        reportError(ErrorSyntax);
    }
    std::memcpy(lexer.tokenText, text, length);
    lexer.tokenText[length] = '\0';
    lexer.tokenLength = length;
    lexer.tokenKind = TokenKind::String;
    lexer.programPos = q + 1;
}

void readNumber(const char* p) {
    const char* end = wordEnd(p);
    size_t length = static_cast<size_t>(end - p);
    if (length > maxTokenLength) failTooLong(p);
    std::memcpy(lexer.tokenText, p, length);
    lexer.tokenText[length] = '\0';
    lexer.tokenLength = length;
    lexer.tokenKind = TokenKind::Number;
    lexer.programPos = end;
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
        lexer.tokenText[length] = byteTables.lower[c];
    }
    lexer.tokenText[length] = '\0';
    lexer.tokenLength = length;
    lexer.programPos = p + length;
    lexer.keywordCode = lookUpKeyword(lexer.tokenText, length);
    lexer.tokenKind = lexer.keywordCode ? TokenKind::Keyword : TokenKind::Name;
}

}  // namespace

void setProgramText(const char* text, size_t length) {
    lexer.programStart = text;
    lexer.programEnd = text + length;
    lexer.programPos = text;
}

TokenKind readToken() {
    lexer.tokenKind = TokenKind::Punct;
    lexer.keywordCode = KeywordNone;
    lexer.tokenText[0] = '\0';
    lexer.tokenLength = 0;

    const char* p = skipToTokenStart(lexer.programPos);
    switch (byteTables.start[byteAt(p)]) {
    case StartEnd:
        lexer.keywordCode = EndOfText;
        lexer.programPos = p;
        break;
    case StartBrace:
        setSingle(p);
        lexer.tokenKind = TokenKind::Brace;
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
            lexer.programPos = p;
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
        lexer.programPos = p;
        break;
    default:
        lexer.programPos = p;
        reportError(ErrorSyntax);
    }
    return lexer.tokenKind;
}

void putBackToken() {
    if (lexer.tokenLength <= static_cast<size_t>(lexer.programPos - lexer.programStart)) lexer.programPos -= lexer.tokenLength;
    else lexer.programPos = lexer.programStart;
}

const char* nextTokenStart() { return skipToTokenStart(lexer.programPos); }

void rereadToken() {
    if (lexer.tokenLength > 0 && lexer.tokenKind != TokenKind::String)
        lexer.programPos += lexer.tokenLength;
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
    const char* p = lexer.programPos;
    if (*p == '\0') reportError(ErrorClosingQuote);
    int32_t byte = byteAt(p);
    lexer.programPos = p + 1;
    if (*lexer.programPos != '\'') reportError(ErrorClosingQuote);
    lexer.programPos = p + 2;
    return byte < 128 ? byte : byte - 256;
}

TokenKind passOverToken() {
    if (readToken() == TokenKind::Punct && tokenIs('\'')) readCharConstant();
    return lexer.tokenKind;
}
