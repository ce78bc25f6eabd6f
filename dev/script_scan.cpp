#include "dev/script_scan.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "interpreter/lexer.h"

namespace {

bool isDelimiter(unsigned char c) { return c == 0 || std::strchr(" !;,+-<>'/*%^=()\t\r\n", c) != nullptr; }
bool isBracket(unsigned char c) { return c == '[' || c == ']'; }
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

struct Cursor {
    std::string_view text;
    bool brackets;  // "[" and "]" are tokens, as in a text that has a "[" (hasIndexBrackets)
    size_t at = 0;
    char peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
};

void passBlanks(Cursor& c) {
    while (c.peek() == ' ' || c.peek() == '\t') ++c.at;
}

// What lies between two tokens as the reader passes it: blanks, at most one
// line end, comments, and the same again after each comment. Stops at a token
// or at a second line end, which the reader meets as an empty token.
void passGap(Cursor& c) {
    for (;;) {
        passBlanks(c);
        if (c.peek() == '\r') {
            ++c.at;
            if (c.peek() == '\n') ++c.at;
            passBlanks(c);
        } else if (c.peek() == '\n') {
            ++c.at;
            passBlanks(c);
        }
        if (c.peek() != '/' || (c.peek(1) != '*' && c.peek(1) != '/')) return;
        bool block = c.peek(1) == '*';
        size_t close = block ? c.text.find("*/", c.at + 2) : c.text.find('\n', c.at + 2);
        c.at = close == std::string_view::npos ? c.text.size() : close + (block ? 2 : 1);
    }
}

void readWordOrNumber(Cursor& c, ScanToken& token) {
    while (!isDelimiter(static_cast<unsigned char>(c.peek())) && !(c.brackets && isBracket(static_cast<unsigned char>(c.peek()))))
        ++c.at;
    token.text.assign(c.text.substr(token.start, c.at - token.start));
    if (token.kind == ScanKind::Word)
        for (char& ch : token.text)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
}

void readString(Cursor& c, ScanToken& token) {
    ++c.at;
    while (c.peek() != '"' && !isLineEnd(c.peek()) && c.at < c.text.size()) ++c.at;
    token.text.assign(c.text.substr(token.start + 1, c.at - token.start - 1));
    if (c.peek() == '"') ++c.at;
    else token.unclosed = true;
}

void readCharConstant(Cursor& c, ScanToken& token) {
    if (c.at + 2 < c.text.size() && c.text[c.at + 2] == '\'') {
        token.text.assign(c.text.substr(c.at, 3));
        c.at += 3;
    } else {
        token.text = "'";
        token.unclosed = true;
        ++c.at;
    }
}

// The token at the cursor, which passGap has left on its first byte.
ScanToken readToken(Cursor& c) {
    ScanToken token{ScanKind::Punct, c.at, 0, ""};
    unsigned char first = static_cast<unsigned char>(c.peek());
    char second = c.peek(1);
    if (isLetter(first) || isDigit(first)) {
        token.kind = isLetter(first) ? ScanKind::Word : ScanKind::Number;
        readWordOrNumber(c, token);
    } else if (first == '"') {
        token.kind = ScanKind::String;
        readString(c, token);
    } else if (first == '\'') {
        token.kind = ScanKind::Char;
        readCharConstant(c, token);
    } else if (first == '{' || first == '}') {
        token.kind = ScanKind::Brace;
        token.text.assign(1, static_cast<char>(first));
        ++c.at;
    } else if (c.brackets && isBracket(first)) {
        token.text.assign(1, static_cast<char>(first));
        ++c.at;
    } else if ((first == '<' || first == '>' || first == '=' || first == '!') && second == '=') {
        token.text.assign(c.text.substr(c.at, 2));
        c.at += 2;
    } else {
        token.kind = first && std::strchr("+-*^/%;(),<>=", first) ? ScanKind::Punct : ScanKind::Bad;
        token.text.assign(1, static_cast<char>(first));
        ++c.at;
    }
    token.length = c.at - token.start;
    return token;
}

}  // namespace

std::string_view readableText(std::string_view text) { return text.substr(0, text.find('\0')); }

std::vector<ScanToken> scanScript(std::string_view whole) {
    std::string_view readable = readableText(whole);
    Cursor c{readable, hasIndexBrackets(std::string(readable).c_str())};
    std::vector<ScanToken> tokens;
    for (;;) {
        int blankLines = 0;
        size_t blankAt = 0;
        passGap(c);
        while (isLineEnd(c.peek())) {
            if (blankLines++ == 0) blankAt = c.at;
            passGap(c);
        }
        ScanToken token = c.at >= c.text.size() ? ScanToken{ScanKind::End, c.text.size(), 0, ""} : readToken(c);
        token.blankLines = blankLines;
        token.blankAt = blankAt;
        tokens.push_back(std::move(token));
        if (tokens.back().kind == ScanKind::End) return tokens;
    }
}

// A line ends at a CR, at an LF that no CR comes before, and after the LF of
// a CR LF pair; so LF, CR LF and lone CR texts all count as the interpreter does.
TextLines::TextLines(std::string_view whole) : text(whole), starts{0} {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (isLineEnd(text[i])) starts.push_back(i + 1);
    }
}

TextPlace TextLines::placeOf(size_t offset) const {
    offset = std::min(offset, text.size());
    size_t line = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
    size_t start = starts[line - 1];
    size_t end = start;
    while (end < text.size() && !isLineEnd(text[end])) ++end;
    return TextPlace{static_cast<int>(line), static_cast<int>(offset - start) + 1, std::string(text.substr(start, end - start))};
}
