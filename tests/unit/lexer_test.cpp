/*
 * Points the lexer at short texts and compares what its reads leave in interp.lexer with expected
 * values. The table tests turn a whole text into a list of described tokens through tokensOf, or
 * collect the report of a read that fails; others step with readToken and putBackToken and compare
 * positions. The lexer's state lives in the global interp, so a text has to be set with
 * pointLexerAt before the first read, and a read replaces the token of the one before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "expression_support.h"
#include "interpreter/lexer.h"

namespace {

// The current token as kind letter, keyword code, ":" and text; bytes below 32
// (the codes of relational operators) are written as a backslash and the number.
std::string describeToken() {
    // The numeric value of the token kind is the index here, so the letters have to stay in the
    // order of the TokenKind enumerators.
    const char* kinds = "PN#K?SB";
    std::string described(1, kinds[static_cast<int>(interp.lexer.tokenKind)]);
    // Only keywords carry their code, so "K3:if" pins both the spelling and the number.
    if (interp.lexer.tokenKind == TokenKind::Keyword) described += std::to_string(interp.lexer.keywordCode);
    described += ':';
    for (size_t i = 0; i < interp.lexer.tokenLength; ++i) {
        unsigned char byte = static_cast<unsigned char>(interp.lexer.tokenText[i]);
        if (byte < 32) described += '\\' + std::to_string(byte);
        else described += static_cast<char>(byte);
    }
    return described;
}

// The loop ends on the code EndOfText and not on an empty token, because a blank line gives an
// empty token in the middle of a text. The end token is left out of the list. The cap of 1000
// tokens stops the loop if the lexer no longer moves forward.
std::vector<std::string> tokensOf(const std::string& text) {
    pointLexerAt(text);
    std::vector<std::string> tokens;
    for (readToken(); interp.lexer.keywordCode != EndOfText && tokens.size() < 1000; readToken()) tokens.push_back(describeToken());
    return tokens;
}

// A \r without a \n after it is kept, so "x\ry\r\r" is the same text in both passes.
std::string withLineFeeds(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace

TEST(Lexer, TokensOfCrLfAndLfTextsAgree) {
    struct Case {
        const char* source;
        std::vector<std::string> tokens;
    };
    // A relational operator of two characters gives its code twice, so "<=" becomes "\2\2" and the
    // token text is as long as its source. A brace is a token of its own only where a token
    // starts: "else{" is one name and no keyword, and "5}" is one number. Names are lowered, while
    // numbers and quoted texts keep their case.
    const Case cases[] = {
        {"if (a<=b) {x=1;} else{",
         {"K3:if", "P:(", "N:a", "P:\\2\\2", "N:b", "P:)", "B:{", "N:x", "P:=", "#:1", "P:;", "B:}", "N:else{"}},
        {"Main WHILE Int rEtUrn end char do for Else", {"N:main", "K7:while", "K2:int", "K9:return", "K12:end", "K1:char",
                                                        "K6:do", "K5:for", "K4:else"}},
        {"12ab+3 5} 0x1F", {"#:12ab", "P:+", "#:3", "#:5}", "#:0x1F"}},
        {"a<b>c==d!=e>=f=g",
         {"N:a", "P:\\1", "N:b", "P:\\3", "N:c", "P:\\5\\5", "N:d", "P:\\6\\6", "N:e", "P:\\4\\4", "N:f", "P:=", "N:g"}},
        {"+-*^/%;(),'", {"P:+", "P:-", "P:*", "P:^", "P:/", "P:%", "P:;", "P:(", "P:)", "P:,", "P:'"}},
        {"\"Hi, There\" \"\" \"{a}\"", {"S:Hi, There", "S:", "S:{a}"}},
        {"a/*x*//*y*/b /* c\r\n */ c/d// tail", {"N:a", "N:b", "N:c", "P:/", "N:d"}},
        {"a /* cut off", {"N:a"}},
        {"a.b_c#9\x80 x\ty", {"N:a.b_c#9\x80", "N:x", "N:y"}},
        {"a;\r\n\r\nb;\r\n\r\n\r\nc", {"N:a", "P:;", "P:", "N:b", "P:;", "P:", "P:", "N:c"}},
        {"// first\r\n\r\nx // last\r\n", {"N:x"}},
        {"x\r", {"N:x"}},
        {"x\ry\r\r", {"N:x", "N:y", "P:"}},
        {"'x'", {"P:'", "N:x", "P:'"}},
        // Runs that cross the 16-byte blocks the lexer reads them in.
        {"abcdefghijklmnop;ABCDEFGHIJKLMNOPq;abcdefghijklmnopqrstuvwXYZ0123.x_y{z",
         {"N:abcdefghijklmnop", "P:;", "N:abcdefghijklmnopq", "P:;", "N:abcdefghijklmnopqrstuvwxyz0123.x_y{z"}},
        {"1234567890123456789Ab-7", {"#:1234567890123456789Ab", "P:-", "#:7"}},
        {"                    x\r\n\t \t \t \t \t \t \t \t \t \t y \r\n                    \r\n z",
         {"N:x", "N:y", "P:", "N:z"}},
        // Indentations around the 16 bytes read at once after a line end.
        {"a\r\n               b\r\n                 c\r\n   \t d\r\n                \r\n e\r\n                 \r\n f\r\n\t\r\ng",
         {"N:a", "N:b", "N:c", "N:d", "P:", "N:e", "P:", "N:f", "P:", "N:g"}},
        {"returned RETURN whilex Do I Q 7-X If Ab1 c2D3 F0r", {"N:returned", "K9:return", "N:whilex", "K6:do", "N:i", "N:q",
                                                              "#:7", "P:-", "N:x", "K3:if", "N:ab1", "N:c2d3", "N:f0r"}},
        // Only A to Z are lowered: not the bytes next to them, nor control bytes
        // next to the digits'.
        {"X@[Z Q`{ZZ a\x10\x19Z 9\x10", {"N:x@[z", "N:q`{zz", "N:a\\16\\25z", "#:9\\16"}},
        {"ABCDEFGHIJKLMNO=ELSEWHEREELSE;", {"N:abcdefghijklmno", "P:=", "N:elsewhereelse", "P:;"}},
        // A comment right after a line end, and a line end after it.
        {"a\r\n  // c\r\n\r\nb\r\n /* c */\r\n\r\nd\r\n/e", {"N:a", "N:b", "P:", "N:d", "P:/", "N:e"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokensOf(c.source), c.tokens) << c.source;
        // Line ends of one byte also shift the text after them against the 16-byte blocks, so this
        // pass tries other alignments with the same expected tokens.
        EXPECT_EQ(tokensOf(withLineFeeds(c.source)), c.tokens) << c.source;
    }
}

// The space after x has to be skipped before the end is seen. Further reads must leave the
// position at programEnd, so a caller may read on without running past the text.
TEST(Lexer, EndOfTextIsReadAgainAndAgain) {
    pointLexerAt("x ");
    readToken();
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(readToken(), TokenKind::Punct);
        EXPECT_EQ(interp.lexer.tokenLength, 0u);
        EXPECT_STREQ(interp.lexer.tokenText, "");
        EXPECT_EQ(interp.lexer.keywordCode, EndOfText);
        EXPECT_EQ(interp.lexer.programPos, interp.lexer.programEnd);
    }
}

// In this text a is at offset 0, "<=" at 1 and 2, b at 3, the two line ends at 4 to 7 and c at 8.
// Two reads lead to 3, and putting back two bytes leads to 1.
TEST(Lexer, PutBackMovesBackByTheTokenText) {
    pointLexerAt("a<=b\r\n\r\nc");
    readToken();
    readToken();
    EXPECT_EQ(interp.lexer.programPos, interp.lexer.programStart + 3);
    putBackToken();
    EXPECT_EQ(interp.lexer.programPos, interp.lexer.programStart + 1);
    // Putting a token back moves the position but leaves the token text as it was read.
    EXPECT_STREQ(interp.lexer.tokenText, "\2\2");
    readToken();
    readToken();
    putBackToken();
    EXPECT_EQ(interp.lexer.programPos, interp.lexer.programStart + 3);
    readToken();
    readToken();  // the blank line's empty token stays where it is
    EXPECT_EQ(interp.lexer.tokenLength, 0u);
    const char* blankLine = interp.lexer.programPos;
    // A length of 0 moves nothing back, so the blank line is not read a second time and the next
    // read gives c.
    putBackToken();
    EXPECT_EQ(interp.lexer.programPos, blankLine);
    readToken();
    EXPECT_STREQ(interp.lexer.tokenText, "c");
}

TEST(Lexer, LongestTokensFit) {
    // The limit counts the bytes of the token text, so the quotes around the third token come on
    // top of it.
    std::string name(maxTokenLength, 'n'), number(maxTokenLength, '7'), text(maxTokenLength, 's');
    EXPECT_EQ(tokensOf(name + " " + number + " \"" + text + "\""),
              (std::vector<std::string>{"N:" + name, "#:" + number, "S:" + text}));
}

// Lines count from 0. The excerpt ends where reading stopped and starts at the last line end, or
// 21 bytes back if that is nearer, which is why the overlong tokens show 21 equal letters.
TEST(Lexer, ErrorsReportTheirPlace) {
    struct Case {
        std::string source;
        std::string report;
    };
    const std::string tooLong(maxTokenLength + 1, 'q');
    const Case cases[] = {
        {"x = \"abc\r\ny", "\nSyntax error in line 1\nx = \"abc\r"},
        {"x = \"abc\ny", "\nSyntax error in line 1\n\n"},
        {"y;\r\nx = \"abc", "\nSyntax error in line 1\n\nx = \"abc"},
        {"a ! b", "\nSyntax error in line 0\na !"},
        {"x = y #", "\nSyntax error in line 0\nx = y #"},
        {"y\r\nx \xC8", "\nSyntax error in line 1\n\nx \xC8"},
        {"\r\nx \xC8", "\nSyntax error in line 0\n\nx \xC8"},  // counting starts at the second byte
        {"x \x01", "\nSyntax error in line 0\nx \x01"},
        {"x = _a", "\nSyntax error in line 0\nx = _"},
        {"x = " + tooLong, "\nSyntax error in line 0\n" + std::string(21, 'q')},
        {"1" + std::string(maxTokenLength, '2'), "\nSyntax error in line 0\n" + std::string(21, '2')},
        {"\"" + tooLong + "\"", "\nSyntax error in line 0\n" + std::string(21, 'q')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportOf([&] { tokensOf(c.source); }), c.report) << c.source;
}

// The word is lowered in place whether or not it is a keyword, so the arguments are writable
// arrays and not literals.
TEST(Lexer, KeywordsAndDelimiters) {
    char word[] = "ReTurn";
    EXPECT_EQ(findKeyword(word), KeywordReturn);
    EXPECT_STREQ(word, "return");
    char name[] = "Elsewhere";
    EXPECT_EQ(findKeyword(name), KeywordNone);
    EXPECT_STREQ(name, "elsewhere");

    // The literal has 19 characters; the length 20 takes in its closing zero too. Braces and
    // double quotes are not in the set, so they do not end a name or a number.
    const std::string delimiters(" !;,+-<>'/*%^=()\t\r\n", 20);
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_EQ(isDelimiterChar(static_cast<unsigned char>(byte)), delimiters.find(static_cast<char>(byte)) != std::string::npos)
            << byte;
    EXPECT_TRUE(isDelimiterChar('\0'));
}
